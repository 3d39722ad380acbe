#include "core/cards/poker_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/cards/hand_rank.h"

namespace {

constexpr double RANKS_SPAN = 24.0;

std::pair<PokerAction, int64_t> action(PokerAction what, int64_t amount = 0) {
  return {what, amount};
}

}  // namespace

BotProfile BotProfile::from_record(const Record& bot) {
  BotProfile p;
  p.aggression = std::clamp(record::real_or(bot, "aggression", p.aggression), 0.0, 1.0);
  p.random = std::clamp(record::real_or(bot, "random", p.random), 0.0, 1.0);
  return p;
}

double PokerBot::strength(const Holdem& table, int seat) {
  if (seat < 0 || seat >= table.seats()) return 0.0;
  const auto& hole = table.holes()[static_cast<size_t>(seat)];
  if (hole.size() < 2) return 0.0;
  const int a = hole[0] % 13;
  const int b = hole[1] % 13;
  const int hi = std::max(a, b);
  const int lo = std::min(a, b);
  const auto& board = table.board();
  if (board.size() < 3) {
    if (a == b) return 0.5 + a / RANKS_SPAN;
    double s = (hi + lo) / RANKS_SPAN * 0.7;
    if (hole[0] / 13 == hole[1] / 13) s += 0.05;
    if (hi - lo == 1) s += 0.05;
    return s;
  }
  std::vector<int> cards = hole;
  cards.insert(cards.end(), board.begin(), board.end());
  // Only the category and the pair's rank matter here: the key says both.
  const uint32_t best = HandRank::best5_key(cards);
  const int cat = HandRank::key_category(best);
  switch (cat) {
    case 0:
      return 0.2 + hi / 60.0;
    case 1: {
      const int pair = HandRank::key_lead_rank(best);
      int board_high = 0;
      for (int c : board) board_high = std::max(board_high, c % 13);
      const bool in_hand = a == pair || b == pair;
      if (in_hand && pair >= board_high) return 0.6;
      return in_hand ? 0.45 : 0.3;
    }
    case 2:
      return 0.65;
    case 3:
      return 0.75;
    default:
      return cat < 0 ? 0.0 : 0.85 + cat / 60.0;
  }
}

int64_t PokerBot::sized_raise(const Holdem& table, const Legal& legal, double s) {
  auto amount =
      static_cast<int64_t>(std::floor(static_cast<double>(table.pot()) * (0.5 + 0.5 * s)));
  if (legal.call > 0) amount = std::max(amount, 2 * table.current_bet());
  return std::clamp(amount, legal.min_raise, std::max(legal.min_raise, legal.max_raise));
}

std::pair<PokerAction, int64_t> PokerBot::decide(const Holdem& table, int seat,
                                                 const BotProfile& profile, Rng& rng) {
  const Legal l = table.legal(seat);
  if (!l.fold) return action(PokerAction::check);
  if (profile.random > 0.0 && rng.randf() < profile.random) return wild(l, rng);
  const double s = strength(table, seat);
  const bool can_raise = l.max_raise > 0;
  if (l.call > 0) {
    const double odds = static_cast<double>(l.call) /
                        static_cast<double>(std::max<int64_t>(1, table.pot() + l.call));
    if (s < 0.3) return action(l.call > table.bb() ? PokerAction::fold : PokerAction::call);
    if (s < 0.55) return action(odds <= 0.4 ? PokerAction::call : PokerAction::fold);
    if (can_raise && rng.randf() < profile.aggression) {
      return action(PokerAction::raise, sized_raise(table, l, s));
    }
    return action(PokerAction::call);
  }
  if (s >= 0.5 && can_raise && rng.randf() < profile.aggression) {
    return action(PokerAction::raise, sized_raise(table, l, s));
  }
  return action(PokerAction::check);
}

std::pair<PokerAction, int64_t> PokerBot::wild(const Legal& l, Rng& rng) {
  const bool facing = l.call > 0;
  const double r = rng.randf();
  if (r < 0.4 && l.max_raise > 0) {
    return action(PokerAction::raise, rng.randf() < 0.1 ? l.max_raise : l.min_raise);
  }
  if (r < 0.8) return action(facing ? PokerAction::call : PokerAction::check);
  return action(facing ? PokerAction::fold : PokerAction::check);
}
