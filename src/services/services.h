#pragma once
// The non-visual global services, created before the first screen and alive
// for the whole run. The app owns one; tests build one per temporary folder.
#include <filesystem>
#include <string>
#include <vector>

#include "services/bank.h"
#include "services/clock.h"
#include "services/odds_cache.h"
#include "services/rng.h"
#include "services/round_history.h"
#include "services/save.h"
#include "services/session_clock.h"
#include "services/settings.h"

struct Services {
  /// Settles the save and settings paths from the user arguments (deleting
  /// the test files they name), creating `user_folder` when it is missing.
  /// The save is not read yet: hooks are connected first, then `start()`.
  Services(const std::filesystem::path& user_folder, const std::vector<std::string>& args);

  /// Reads the save document, and hands the history the rounds the save
  /// kept of its last moments.
  void start();

  std::filesystem::path user_folder;
  Save save;
  Bank bank;
  Settings settings;
  Rng rng;
  /// The rounds on record, in a file beside the save.
  RoundHistory history;
  /// Figures of the house odds, filled on first use and never cleared.
  OddsCache odds;
  /// The time of day; empty until the app installs the clocks at start.
  Clock clock;
  /// This run's session: how long it has been played, from what totals.
  SessionClock session;
  /// Whether work handed off the frame thread (the blackjack hint's values)
  /// is waited for as it is handed over: on game time (the harness, the QA
  /// bot) and for a picture, so that no frame depends on the machine's speed.
  bool wait_for_work = false;
  /// Said on every screen for the whole run when the save lives somewhere
  /// the player would not look ("SAVING IN /home/me/user"); "" normally.
  std::string folder_note;
};
