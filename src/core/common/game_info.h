#pragma once
// What the rest of the house knows of one game: the odds board, the ledger,
// the yard's plates, the in-play slot, the saved-hand check, the history's
// check of its rounds, the audit and the fuzz targets read a game through
// this and never by its id. Each game's info/ folder gives its own; the catalog
// (core/catalog/games.h) lists them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/audit_game.h"
#include "core/common/saved_hand_verdict.h"
#include "services/record.h"
#include "services/services.h"

class Rng;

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
  /// For a game that keeps a hand, the tier its table plays at without a
  /// door (a poker table saved without its tier is matched against it
  /// first); null otherwise.
  std::function<Record()> default_tier;
  /// For a game that keeps a hand, its check of a hand as it comes back from
  /// the save (`SavedHand::check` asks it): whether it can be resumed, at
  /// which stakes, and the stake the record shows, which goes back when it
  /// cannot. Null otherwise.
  std::function<SavedHandVerdict(const SavedHandInput&)> check_hand;
  /// Whether the ledger counts its hand's stake when it is taken (poker's
  /// buy-in, the pass line at the come-out), so that a damaged hand given
  /// back is booked back as paid out; false where the ledger books a hand's
  /// bets with its result (a blackjack round), so nothing was counted yet.
  bool books_stake_at_take = true;
  /// For a game that keeps a hand, the fuzz target's run of one saved state:
  /// loads it, plays it on every way its rule class allows and stores it
  /// again. Whether it loads as a hand its table plays on (a state the
  /// check lets be resumed must). Null otherwise.
  std::function<bool(const Record& state)> play_saved_state;
  /// Its return per unit bet (0.955 = 95.5 %), computed from the rules and
  /// data it plays with, -1 when its data state none; null for a game
  /// without a single return (a skill game, free play).
  std::function<double(Services&)> rtp;
  /// Whether the ledger weighs the player's luck against that return (not
  /// where the return depends on how the player mixes the bets).
  bool luck = true;
  /// What its ledger entry's play cost counts, for the ledger's note ("PLAY
  /// COST 3.4: blackjack choices below the best"): a game whose choices are
  /// valued against the best play books what they gave up; "" for a game
  /// that books none.
  std::string play_cost_note;
  /// One line that tells a round of it on record apart, from the round's
  /// `what` (an object, read with care: it comes from the disk), for the
  /// history's rows; null for none.
  std::function<std::string(const Record& what)> round_summary;
  /// For a game whose rounds go on record under a committed seed, the
  /// history's check of one: whether the round's `what` is what its unit's
  /// generator (`rng`, keyed by the revealed seed) draws in the game's order
  /// of draws (docs/fairness.md). It reads `what` with `at` and `get`, so a
  /// record of the wrong shape throws, which proves nothing: a failed check.
  /// tools/verify/verify_history.py checks the same outside the game. Null
  /// for a game with no rounds on record.
  std::function<bool(const Record& what, Rng& rng)> replay;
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
