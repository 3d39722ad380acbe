#pragma once
// A no-limit Texas hold'em table: seats and their chips, the button, the
// blinds, four betting streets, all-ins, the return of an uncalled bet, side
// pots, split pots with odd chips, and the rake. One hand at a time; the
// chips stay in the seats from hand to hand. Knows nothing of screens, bots
// or the bank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"
#include "services/rng.h"

/// The four betting streets, and the state between hands.
enum class Street { preflop, flop, turn, river, showdown };

/// What a seat does when it is its turn.
enum class PokerAction { fold, check, call, raise };

/// The action's name: "fold", "check", "call" or "raise".
std::string_view action_name(PokerAction action);

/// What one seat may do now. Raise amounts are raise-to amounts; both are 0
/// when no raise is possible.
struct Legal {
  bool fold = false;
  bool check = false;
  int64_t call = 0;
  int64_t min_raise = 0;
  int64_t max_raise = 0;

  /// The record form: "fold", "check", "call", "min_raise", "max_raise".
  Record to_record() const;
};

/// How a showdown paid out: the winning seats in the order they first won,
/// what each seat received, and the rake that left the table.
struct ShowdownResult {
  std::vector<int> winners;
  std::vector<int64_t> paid;
  int64_t rake = 0;
};

class Holdem {
 public:
  /// The most chips any one figure of a table may hold; a saved table above
  /// it is refused, so no sum of chips can overflow.
  static constexpr int64_t MAX_CHIPS = 1'000'000'000'000'000;

  /// A table with one seat per starting stack and no hand yet. `cfg` is the
  /// parsed poker.json, with "bb" set by the caller (2 when missing; a big
  /// blind below 1 is taken as 1, so every raise adds chips).
  Holdem(Record cfg, std::vector<int64_t> stacks);

  /// Checks the shape of poker.json (bots, rake, rake text) and gives it
  /// back, or one clear error naming the key.
  static DataResult<Record> parse_config(const Record& file);
  /// Reads and checks poker.json from the data folder.
  static DataResult<Record> load_config();

  /// The number of seats.
  int seats() const { return static_cast<int>(_stacks.size()); }
  /// The seats holding chips, in seat order.
  std::vector<int> funded() const;
  /// Every seat from 1 upward with no chips gets `amount`. Seat 0 is never
  /// topped up, and nothing happens while a hand is being played.
  void rebuy_bots(int64_t amount);

  /// Starts a hand: moves the button, deals and posts the blinds. `stacked`,
  /// when not empty, is the deck to deal from its end; otherwise a fresh
  /// shuffled deck is drawn from `rng`. False (nothing dealt) when fewer
  /// than two seats hold chips, or when the deck is too short for the hand
  /// (a stacked one, or one deck for more than 23 seats) or holds a code
  /// outside 0..51.
  bool start_hand(Rng& rng, const std::vector<int>& stacked = {});

  /// What `seat` may do; everything false or 0 when it is not its turn.
  Legal legal(int seat) const;
  /// What the seat to act may do.
  Legal legal() const { return legal(_to_act); }

  /// Does `action` for `seat` (a raise to `amount`). True when the action
  /// was legal and done; false, with nothing changed, otherwise.
  bool act(int seat, PokerAction action, int64_t amount = 0);

  /// The name of the seat's hand for display: "" without hole cards, "Pair"
  /// or "High Card" before the flop, then the name of its best five cards.
  std::string hand_name(int seat) const;

  /// The whole table as a record, to be saved.
  Record to_dict() const;
  /// A table rebuilt from `to_dict`'s record; nothing when the record is
  /// damaged (a wrong type, a list of the wrong length, a number out of
  /// range, an unknown street, chips that do not add up).
  static std::optional<Holdem> from_dict(const Record& record);

  /// The street's text: "preflop", "flop", "turn", "river" or "showdown".
  static std::string_view street_text(Street street);
  /// The street named by `text`, if any.
  static std::optional<Street> parse_street(std::string_view text);

  // ---- read access for the screen and the bots ----
  const Record& cfg() const { return _cfg; }
  int64_t bb() const { return _bb; }
  const std::vector<int64_t>& stacks() const { return _stacks; }
  const std::vector<std::vector<int>>& holes() const { return _holes; }
  const std::vector<int>& board() const { return _board; }
  const std::vector<int>& deck() const { return _deck; }
  Street street() const { return _street; }
  int to_act() const { return _to_act; }
  int button() const { return _button; }
  const std::vector<int64_t>& bets() const { return _bets; }
  const std::vector<int64_t>& contrib() const { return _contrib; }
  const std::vector<bool>& acted() const { return _acted; }
  const std::vector<bool>& folded() const { return _folded; }
  const std::vector<bool>& allin() const { return _allin; }
  int64_t current_bet() const { return _current_bet; }
  int64_t last_raise() const { return _last_raise; }
  int64_t pot() const { return _pot; }
  /// Every chip on the table: the stacks and the pot.
  int64_t chips() const;
  /// Empty until a showdown.
  const std::optional<ShowdownResult>& result() const { return _result; }
  bool active() const { return _active; }

 private:
  int first_in_after(int seat) const;
  int next_to_act(int after) const;
  int can_act_count() const;
  void put_in(int seat, int64_t amount);
  void advance(int seat);
  void next_street();
  void deal_board(int count);
  void return_uncalled();
  int64_t rake_for(int64_t pot) const;
  void showdown();

  Record _cfg;
  int64_t _bb = 2;
  double _rake_pct = 0.0;
  int64_t _rake_cap_bb = 0;
  std::vector<int64_t> _stacks;
  std::vector<std::vector<int>> _holes;
  std::vector<int> _board;
  std::vector<int> _deck;
  Street _street = Street::showdown;
  int _to_act = -1;
  int _button = 0;
  std::vector<int64_t> _bets;
  std::vector<int64_t> _contrib;
  std::vector<bool> _acted;
  std::vector<bool> _folded;
  std::vector<bool> _allin;
  int64_t _current_bet = 0;
  int64_t _last_raise = 2;
  int64_t _pot = 0;
  std::optional<ShowdownResult> _result;
  bool _active = false;
};
