#pragma once
// What the rest of the house knows of one game: the odds board, the ledger,
// the yard's plates, the in-play slot and the audit read a game through this
// and never by its id. Each game's info/ folder gives its own; the catalog
// (core/catalog/games.h) lists them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/audit_game.h"
#include "services/record.h"
#include "services/services.h"

struct GameInfo {
  /// The game's id: the key of its ledger entry, its in-play record, its
  /// doors and its data file ("slots"). Its scene is `text::scene_of(id)`.
  std::string id;
  /// The few letters that stand for it on the yard's plates ("777").
  std::string glyph;
  /// The free game the yard opens when the player is broke, and once a day
  /// as a gift (no door leads to it).
  bool free_play = false;
  /// The key of the door the yard picks for the free game: true when the
  /// day's gift plate opened it (the visit may try the one free box).
  static constexpr const char* DAILY_GIFT = "daily_gift";
  /// Its row's place on the ledger, which shows that row even before the
  /// game was played; nothing for a game listed only once played.
  std::optional<int> ledger_row;
  /// For a game that keeps its open hand in the in-play slot, the glomb that
  /// hand holds, read from its saved state (0 when the state cannot be
  /// read); null for a game that never keeps a hand there.
  std::function<int64_t(const Record& state)> hand_glomb;
  /// Its return per unit bet (0.955 = 95.5 %), computed from the rules and
  /// data it plays with, -1 when its data state none; null for a game
  /// without a single return (a skill game, free play).
  std::function<double(Services&)> rtp;
  /// Whether the ledger weighs the player's luck against that return (not
  /// where the return depends on how the player mixes the bets).
  bool luck = true;
  /// One line that tells a round of it on record apart, from the round's
  /// `what` (an object, read with care: it comes from the disk), for the
  /// history's rows; null for none.
  std::function<std::string(const Record& what)> round_summary;
  /// Its lines in the audit, each a bet played through the real rule class
  /// and held to the return stated for it; null for a game the audit does
  /// not play (no single return, or one measured by a tool of its own).
  std::function<std::vector<AuditGame>(Services&, const AuditRun&)> audit;
  /// For a game with a return the audit does not play, why not (a sentence
  /// printed under the audit's report); "" otherwise.
  std::string not_audited;
  /// Its sentence for the odds board; `rtp` gives its return, computed once.
  std::function<std::string(Services&, const std::function<double()>& rtp)> odds_line;
};
