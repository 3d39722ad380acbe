#pragma once
// The pieces a blackjack round is made of: the player's hands, their results,
// the round's states and the actions a player can take.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// Where a round stands.
enum class BlackjackState : uint8_t { betting, insurance, player, settled };

/// What a settled hand came to; `none` until the round settles.
enum class HandResult : uint8_t { none, win, lose, push, blackjack };

/// The actions of a round, in the order they are offered.
enum class BlackjackAction : uint8_t { insurance, no_insurance, hit, stand, double_down, split };

/// Every action, in the order they are offered.
inline constexpr BlackjackAction ALL_ACTIONS[] = {
    BlackjackAction::insurance, BlackjackAction::no_insurance, BlackjackAction::hit,
    BlackjackAction::stand,     BlackjackAction::double_down,  BlackjackAction::split};

/// A set of actions as bits, one per action (bit = 1 << action).
using ActionSet = uint8_t;

/// The bit of one action in an ActionSet.
constexpr ActionSet action_bit(BlackjackAction action) {
  return static_cast<ActionSet>(1u << static_cast<unsigned>(action));
}

/// A total of cards with aces counted as favourably as they can be.
struct HandTotal {
  int total = 0;
  bool soft = false;  ///< an ace still counts 11 (so total <= 21)
  bool operator==(const HandTotal&) const = default;
};

/// One of the player's hands.
struct BlackjackHand {
  std::vector<int> cards;  ///< card codes in the order drawn
  int64_t bet = 0;         ///< the stake; a double doubles it in place
  bool done = false;       ///< takes no more actions
  HandResult result = HandResult::none;
  bool operator==(const BlackjackHand&) const = default;
};

/// The saved names: "betting", "insurance", "player", "settled".
std::string_view state_name(BlackjackState state);
std::optional<BlackjackState> state_from_name(std::string_view name);

/// The saved names: "", "win", "lose", "push", "blackjack".
std::string_view result_name(HandResult result);
std::optional<HandResult> result_from_name(std::string_view name);

/// The action names the screen shows: "insurance", "no_insurance", "hit",
/// "stand", "double", "split".
std::string_view action_name(BlackjackAction action);
std::optional<BlackjackAction> action_from_name(std::string_view name);
