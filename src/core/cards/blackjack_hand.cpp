/*
 * Converts the round's states, results and actions to their saved or shown names and back. An
 * enum's numeric value is the index into its table, so the tables must keep the order in which the
 * header declares the enumerators.
 */
#include "core/cards/blackjack_hand.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 4> STATE_NAMES = {"betting", "insurance", "player",
                                                         "settled"};
constexpr std::array<std::string_view, 5> RESULT_NAMES = {"", "win", "lose", "push", "blackjack"};
// The enumerator `double_down` goes by the name "double".
constexpr std::array<std::string_view, 6> ACTION_NAMES = {"insurance", "no_insurance", "hit",
                                                          "stand",     "double",       "split"};

// `E` has to be named by the caller, while `N` follows from the table. The match is exact, case
// included, and an unknown name gives an empty optional.
template <typename E, size_t N>
std::optional<E> find_name(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view state_name(BlackjackState state) {
  return STATE_NAMES[static_cast<size_t>(state)];
}

std::optional<BlackjackState> state_from_name(std::string_view name) {
  return find_name<BlackjackState>(STATE_NAMES, name);
}

std::string_view result_name(HandResult result) {
  return RESULT_NAMES[static_cast<size_t>(result)];
}

std::optional<HandResult> result_from_name(std::string_view name) {
  return find_name<HandResult>(RESULT_NAMES, name);
}

std::string_view action_name(BlackjackAction action) {
  return ACTION_NAMES[static_cast<size_t>(action)];
}

std::optional<BlackjackAction> action_from_name(std::string_view name) {
  return find_name<BlackjackAction>(ACTION_NAMES, name);
}
