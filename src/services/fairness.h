#pragma once
// Rounds whose outcome is fixed before the bet. Each unit of play (a shoe,
// a poker hand, a spin, a roll, a drop, a box) draws from a generator seeded
// with K = HMAC-SHA256(S, "glomb/1:" game ":" P ":" n), where S is a secret
// server seed drawn from the system's secure source and kept in the save
// before its hash C = SHA-256(S) is shown, P is the player's seed and n a
// nonce counting units across all games. S is revealed in the history once
// its unit is over. docs/fairness.md sets out the scheme and each game's
// order of draws.
//
// The save keeps, under "fair": the nonce of the next unit, the player's
// seed, each game's committed next seed, the units still open (a shoe) and
// the latest history lines (so that a round a
// kill kept out of the history file is written after the restart).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/fair_crypto.h"
#include "services/record.h"

struct Services;

/// The seeds of one unit, as a round of it is recorded.
struct FairUnit {
  std::string game;
  /// Drawn after a test's fixed seed (`seed N`, `--deal`): no commitment.
  bool seeded_for_test = false;
  /// Drawn outside any committed unit (a hand an older build dealt).
  bool unsealed = false;
  int64_t nonce = -1;
  std::string commitment;   ///< C, lower-case hex
  std::string player_seed;  ///< P
  std::string server_seed;  ///< S, lower-case hex; kept out of the history until revealed
  /// Whether S is revealed with each round (the unit is one round) or when
  /// the unit is ended (a shoe).
  bool ends_with_round = true;
  /// Rounds of this unit recorded so far.
  int64_t rounds = 0;
};

class Fairness {
 public:
  /// The save document's key.
  static constexpr const char* KEY = "fair";
  /// The scheme's version, the first part of every key's message.
  static constexpr const char* SCHEME = "glomb/1";
  /// Lines of the history the save keeps for a restart.
  static constexpr size_t KEPT_LINES = 16;
  /// The longest player seed.
  static constexpr size_t PLAYER_SEED_MAX = 32;

  /// The message K is the HMAC of: "glomb/1:<game>:<player seed>:<nonce>".
  static std::string key_message(const std::string& game, const std::string& player_seed,
                                 int64_t nonce);
  /// K for a unit.
  static fair_crypto::Bytes32 unit_key(const fair_crypto::Bytes32& server_seed,
                                       const std::string& game, const std::string& player_seed,
                                       int64_t nonce);

  /// The commitment of `game`'s next unit. Draws and stores its seed when
  /// there is none yet (the save is written): show it once that write has
  /// landed.
  static std::string next_commitment(Services& services, const std::string& game);

  /// Every game's committed next seed, as (game, commitment), drawing none.
  static std::vector<std::pair<std::string, std::string>> next_commitments(Services& services);

  /// Starts a unit of `game`, right before (or inside) the batch of its
  /// first round, which writes it (nothing is written here): the
  /// committed seed becomes the unit's, the shared generator is seeded with
  /// its key, a fresh seed is committed for the next unit and the nonce moves
  /// on. When the generator runs from a test's seed nothing of this happens:
  /// the unit is marked as seeded for a test and draws on from that seed.
  /// `ends_with_round` false keeps the unit open (in the save) until `end`.
  static FairUnit begin(Services& services, const std::string& game, bool ends_with_round = true);
  /// The open unit of `game` (a shoe still dealt), if any.
  static std::optional<FairUnit> open_unit(Services& services, const std::string& game);
  /// The stand-in unit of a round drawn outside any unit: seeded for a test
  /// when the generator runs from a test's seed, else unsealed.
  static FairUnit unsealed(Services& services, const std::string& game);
  /// Ends the open unit of `game`: its seed is revealed in the history.
  static void end(Services& services, const std::string& game);

  /// Records a round of `unit` in the history (inside the round's batch, so
  /// the save keeps the line with the round): `what` says what decided it.
  static void record(Services& services, FairUnit& unit, const std::string& door, int64_t stake,
                     int64_t payout, Record what);

  /// The player's seed; one is rolled and stored the first time it is asked.
  static std::string player_seed(Services& services);
  /// Sets the player's seed from `text` (trimmed to printable characters
  /// and `PLAYER_SEED_MAX`); an empty text rolls a new one. Applies from the
  /// next unit. Returns the seed set.
  static std::string set_player_seed(Services& services, const std::string& text);
  /// Why `text` cannot be a player seed (empty, longer than
  /// `PLAYER_SEED_MAX`, or holding a character other than printable ASCII
  /// without the space and ':'), as a line to show; nullopt when it can.
  static std::optional<std::string> player_seed_problem(std::string_view text);
  /// A fresh random player seed.
  static std::string roll_player_seed();

  /// Hands the lines the save kept to the history (at start).
  static void start_history(Services& services);

 private:
  static Record& state(Services& services);
  static void add_line(Services& services, Record line);
};
