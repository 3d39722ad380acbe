#include "core/cards/blackjack_odds.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/cards/deck.h"

namespace {

constexpr int ACE = 0;
constexpr int TEN = 9;

/// The blackjack points of value index `v` (the ace counted 1).
constexpr int points(int v) {
  return v + 1;
}

/// The total of a hand given by its counts: aces count 1, then one counts 11
/// when that keeps the total at 21 or below.
struct Total {
  int total;
  bool soft;
};
Total total_of(int hard, bool has_ace) {
  if (has_ace && hard + 10 <= 21) return {hard + 10, true};
  return {hard, false};
}

// ---- the dealer ----

/// Every way the dealer's hand can end, as the multisets of cards drawn after
/// the up card (hole card first). Which multisets exist and where the dealer
/// stops depend only on the up card and the soft-17 rule, so they are found
/// once. Every ordering of one multiset is equally likely under any
/// composition (the product of the falling counts of each value over the
/// falling count of the cards), so the chance of an ending is the number of
/// orderings that reach it without stopping early times that product: the
/// orderings are counted once, and each composition costs a few
/// multiplications per ending.
struct DealerGraph {
  enum Outcome : int8_t { OPEN = -1, BUST = 5, NATURAL = 6 };  // 0..4: 17..21
  struct Ending {
    int8_t outcome = OPEN;
    uint8_t cards = 0;
    uint8_t kinds = 0;                ///< entries used in `value`/`drawn`
    std::array<uint8_t, 10> value{};  ///< the values drawn...
    std::array<uint8_t, 10> drawn{};  ///< ...and how many of each
    double orderings = 0.0;           ///< orderings that reach it
  };
  std::vector<Ending> endings;  ///< naturals left out: they are no deal
  int most_cards = 0;

  DealerGraph(int up, bool hits_soft17) {
    struct Node {
      std::array<uint8_t, 10> drawn{};
      int cards = 0;
      int8_t outcome = OPEN;
      double orderings = 0.0;
    };
    // Nodes in drawing order: each level holds the multisets of one size,
    // so a node's parents are all counted before it.
    std::vector<Node> level(1);
    level[0].orderings = 1.0;
    level[0].outcome = outcome_of(level[0].drawn, 0, up, hits_soft17);
    while (!level.empty()) {
      std::map<std::array<uint8_t, 10>, Node> next;
      for (const Node& node : level) {
        if (node.outcome != OPEN) {
          if (node.outcome != NATURAL)
            add_ending(node.drawn, node.cards, node.outcome, node.orderings);
          continue;
        }
        for (int v = 0; v < 10; ++v) {
          auto drawn = node.drawn;
          ++drawn[v];
          Node& child = next[drawn];
          if (child.orderings == 0.0) {
            child.drawn = drawn;
            child.cards = node.cards + 1;
            child.outcome = outcome_of(drawn, child.cards, up, hits_soft17);
          }
          child.orderings += node.orderings;
        }
      }
      level.clear();
      for (auto& [key, node] : next) level.push_back(node);
    }
  }

  void add_ending(const std::array<uint8_t, 10>& drawn, int cards, int8_t outcome,
                  double orderings) {
    Ending e;
    e.outcome = outcome;
    e.cards = static_cast<uint8_t>(cards);
    e.orderings = orderings;
    for (int v = 0; v < 10; ++v) {
      if (drawn[v] == 0) continue;
      e.value[e.kinds] = static_cast<uint8_t>(v);
      e.drawn[e.kinds] = drawn[v];
      ++e.kinds;
    }
    most_cards = std::max(most_cards, cards);
    endings.push_back(e);
  }

  static int8_t outcome_of(const std::array<uint8_t, 10>& drawn, int cards, int up,
                           bool hits_soft17) {
    int hard = points(up);
    bool ace = up == ACE;
    for (int v = 0; v < 10; ++v) {
      hard += drawn[v] * points(v);
      ace = ace || (v == ACE && drawn[v] > 0);
    }
    const Total t = total_of(hard, ace);
    if (cards == 1 && t.total == 21) return NATURAL;
    if (t.total > 21) return BUST;
    if (t.total < 17 || (t.total == 17 && t.soft && hits_soft17)) return OPEN;
    return static_cast<int8_t>(t.total - 17);
  }

  /// The chances of the dealer's final totals (17..21, bust) joined with the
  /// dealer holding no natural, from the unseen `counts` (hole card among them).
  std::array<double, 6> finals(const std::array<int, 10>& counts, int total) const {
    // falling[v][d]: counts[v] * (counts[v] - 1) * ... (d factors).
    constexpr int MOST = 24;
    std::array<std::array<double, MOST>, 10> falling;
    std::array<double, MOST> over_all;  // 1 / (total * (total - 1) * ...)
    const int most = std::min(most_cards, MOST - 1);
    for (int v = 0; v < 10; ++v) {
      falling[v][0] = 1.0;
      for (int d = 1; d <= most; ++d)
        falling[v][d] = falling[v][d - 1] * std::max(counts[v] - d + 1, 0);
    }
    over_all[0] = 1.0;
    for (int k = 1; k <= most; ++k)
      over_all[k] = total - k + 1 > 0 ? over_all[k - 1] / (total - k + 1) : 0.0;
    std::array<double, 6> out{};
    for (const Ending& e : endings) {
      if (e.cards > most) continue;
      double p = e.orderings * over_all[e.cards];
      for (int i = 0; i < e.kinds; ++i) p *= falling[e.value[i]][e.drawn[i]];
      out[e.outcome] += p;
    }
    return out;
  }
};

const DealerGraph& dealer_graph(int up, bool hits_soft17) {
  static std::mutex lock;
  static std::array<std::unique_ptr<DealerGraph>, 20> graphs;
  std::lock_guard guard(lock);
  auto& slot = graphs[up * 2 + (hits_soft17 ? 1 : 0)];
  if (!slot) slot = std::make_unique<DealerGraph>(up, hits_soft17);
  return *slot;
}

// ---- the player ----

/// One evaluation: the hand grows card by card from the unseen counts, and
/// every value is an expectation joined with "the dealer has no natural", so
/// the choice at each point compares like with like; the caller divides by
/// the chance of no natural at the start.
class Evaluation {
 public:
  Evaluation(const BlackjackRules& rules, const ShoeCounts& unseen, int up)
      : _graph(dealer_graph(up, !rules.dealer_stands_soft17)),
        _up(up),
        _counts(unseen.count),
        _start_counts(unseen.count),
        _total(unseen.total()) {}

  struct Hand {
    std::array<uint8_t, 10> count{};
    int hard = 0;
    Total value() const { return total_of(hard, count[ACE] > 0); }
    Hand with(int v) const {
      Hand h = *this;
      ++h.count[v];
      h.hard += points(v);
      return h;
    }
  };

  static Hand hand_of(std::span<const int> cards) {
    Hand h;
    for (int c : cards) h = h.with(ShoeCounts::index(c));
    return h;
  }

  double no_natural() const {
    if (_total <= 0) return 1.0;
    if (_up == ACE) return 1.0 - static_cast<double>(_counts[TEN]) / _total;
    if (_up == TEN) return 1.0 - static_cast<double>(_counts[ACE]) / _total;
    return 1.0;
  }

  double stand(const Hand& hand) {
    const uint64_t k = key(hand);
    if (auto it = _stand.find(k); it != _stand.end()) return it->second;
    const int t = hand.value().total;
    const auto& finals = dealer_finals();
    double ev = finals[DealerGraph::BUST];
    for (int d = 0; d < 5; ++d) {
      const int dealer = 17 + d;
      if (t > dealer) ev += finals[d];
      if (t < dealer) ev -= finals[d];
    }
    _stand.emplace(k, ev);
    return ev;
  }

  /// The best of standing and hitting on, doubling no longer possible.
  double best(const Hand& hand) {
    const int t = hand.value().total;
    if (t > 21) return -no_natural();
    if (t == 21) return stand(hand);  // a 21 takes no more cards
    const uint64_t k = key(hand);
    if (auto it = _best.find(k); it != _best.end()) return it->second;
    // A hit can return at most +1 on each card that does not bust, so when
    // even that cannot beat standing the cards after it need not be weighed:
    // the answer stays exact and the many stiff hands of a deep search are
    // settled at once.
    const Total now = hand.value();
    double ev;
    if (now.total <= 16 && (now.soft || now.total < 12)) {
      // A hand that cannot bust on its next card and stands no better than
      // 16 does: hitting, then standing whatever comes, is worth at least as
      // much (the dealer's cards after a random one are dealt as before, and
      // a total above 16 only beats more), so standing is never weighed.
      ev = hit(hand);
    } else {
      const double on_stand = stand(hand);
      ev = on_stand;
      if (now.soft || each_card([&](int v) {
                        return (hand.with(v).value().total > 21 ? -1 : 1) * no_natural();
                      }) > on_stand)
        ev = std::max(on_stand, hit(hand));
    }
    _best.emplace(k, ev);
    return ev;
  }

  double hit(const Hand& hand) {
    return each_card([&](int v) { return best(hand.with(v)); });
  }

  double double_down(const Hand& hand) {
    return 2.0 * each_card([&](int v) {
             const Hand next = hand.with(v);
             return next.value().total > 21 ? -no_natural() : stand(next);
           });
  }

  /// The weighted sum of `value(v)` over the next card, with the card taken
  /// out of the counts while `value` looks further.
  template <class F>
  double each_card(F value) {
    if (_total <= 0) return 0.0;
    double sum = 0.0;
    const int total = _total;
    for (int v = 0; v < 10; ++v) {
      const int n = _counts[v];
      if (n == 0) continue;
      --_counts[v];
      --_total;
      sum += static_cast<double>(n) / total * value(v);
      ++_counts[v];
      ++_total;
    }
    return sum;
  }

  double chance_of(int v) const {
    return _total > 0 ? static_cast<double>(_counts[v]) / _total : 0;
  }

 private:
  /// The dealer's finals for the cards unseen now. Hands that drew the same
  /// cards since the start share them (a split hand and the pair hand that
  /// drew the same card), so they are kept by the cards drawn.
  const std::array<double, 6>& dealer_finals() {
    uint64_t drawn = 0;
    for (int v = 0; v < 10; ++v)
      drawn = (drawn << 6) | static_cast<uint64_t>(_start_counts[v] - _counts[v]);
    auto [it, fresh] = _finals.try_emplace(drawn);
    if (fresh) it->second = _graph.finals(_counts, _total);
    return it->second;
  }

  static uint64_t key(const Hand& hand) {
    uint64_t k = 0;
    for (int v = 0; v < 10; ++v) k = (k << 5) | (hand.count[v] & 31u);
    return k;
  }

  const DealerGraph& _graph;
  int _up;
  std::array<int, 10> _counts;
  const std::array<int, 10> _start_counts;
  int _total;
  std::unordered_map<uint64_t, double> _stand, _best;
  std::unordered_map<uint64_t, std::array<double, 6>> _finals;
};

/// The split of a pair of value `pair`: every hand that grows out of it
/// starts with one pair card and draws from the same counts (see the header).
/// A hand whose next card is another pair card splits again while splits are
/// left; the expected sum over all the hands then follows from two figures,
/// the hand that drew another card and the hand that drew a pair card with no
/// split left, by a small count over the hands still to play and the splits
/// left. Returns the sum over the hands, per unit of one hand's bet.
double split_value(Evaluation& eval, int pair, bool double_after_split, int splits_after) {
  using Hand = Evaluation::Hand;
  const Hand one = Hand{}.with(pair);
  auto played = [&](const Hand& h) {
    const double best = eval.best(h);
    return double_after_split ? std::max(best, eval.double_down(h)) : best;
  };
  // Both sums are already weighed by the chance of their card.
  const double other = eval.each_card([&](int v) { return v == pair ? 0.0 : played(one.with(v)); });
  const double again = eval.each_card([&](int v) { return v == pair ? played(one.with(v)) : 0.0; });
  const double p = eval.chance_of(pair);
  std::map<std::pair<int, int>, double> memo;
  // The expected sum over `hands` hands still to play with `splits` left.
  auto sum = [&](auto& self, int hands, int splits) -> double {
    if (hands == 0) return 0.0;
    if (splits == 0) return hands * (other + again);
    if (auto it = memo.find({hands, splits}); it != memo.end()) return it->second;
    const double s =
        p * self(self, hands + 1, splits - 1) + other + (1.0 - p) * self(self, hands - 1, splits);
    memo[{hands, splits}] = s;
    return s;
  };
  return sum(sum, 2, std::max(splits_after, 0));
}

}  // namespace

// ---- ShoeCounts ----

int ShoeCounts::total() const {
  int sum = 0;
  for (int n : count) sum += n;
  return sum;
}

int ShoeCounts::index(int card) {
  const int r = Deck::rank(card);
  if (r == Deck::ACE) return ACE;
  if (r >= Deck::TEN) return TEN;
  return r + 1;  // the two (rank 0) is index 1
}

ShoeCounts ShoeCounts::of(std::span<const int> cards) {
  ShoeCounts c;
  for (int card : cards) ++c.count[index(card)];
  return c;
}

ShoeCounts ShoeCounts::full(int decks) {
  ShoeCounts c;
  for (int v = 0; v < 10; ++v) c.count[v] = 4 * std::max(decks, 0) * (v == TEN ? 4 : 1);
  return c;
}

ShoeCounts ShoeCounts::without(std::span<const int> cards) const {
  ShoeCounts c = *this;
  for (int card : cards) {
    int& n = c.count[index(card)];
    n = std::max(n - 1, 0);
  }
  return c;
}

// ---- ActionValues ----

double ActionValues::best() const {
  double b = -std::numeric_limits<double>::infinity();
  for (const auto& v : {stand, hit, double_down, split})
    if (v) b = std::max(b, *v);
  return b;
}

std::optional<double> ActionValues::of(BlackjackAction action) const {
  switch (action) {
    case BlackjackAction::stand:
      return stand;
    case BlackjackAction::hit:
      return hit;
    case BlackjackAction::double_down:
      return double_down;
    case BlackjackAction::split:
      return split;
    default:
      return std::nullopt;
  }
}

// ---- BlackjackOdds ----

double BlackjackOdds::natural_chance(const ShoeCounts& unseen) {
  const int total = unseen.total();
  return total > 0 ? static_cast<double>(unseen.count[TEN]) / total : 0.0;
}

double BlackjackOdds::insurance_value(const ShoeCounts& unseen) {
  return 3.0 * natural_chance(unseen) - 1.0;
}

ShoeCounts BlackjackOdds::unseen(const Blackjack& round) {
  ShoeCounts c = ShoeCounts::of(round.shoe());
  if (round.dealer().size() >= 2 && round.state() != BlackjackState::settled)
    ++c.count[ShoeCounts::index(round.dealer()[1])];
  return c;
}

ActionValues BlackjackOdds::values(const BlackjackRules& rules, const ShoeCounts& unseen,
                                   std::span<const int> hand, int up, ActionSet allowed,
                                   int splits_left) {
  const int up_index = ShoeCounts::index(up);
  Evaluation eval(rules, unseen, up_index);
  const auto start = Evaluation::hand_of(hand);
  const double no_natural = eval.no_natural();
  // A composition in which the dealer must hold a natural has no decisions.
  const double scale = no_natural > 0 ? 1.0 / no_natural : 0.0;
  ActionValues out;
  out.stand = eval.stand(start) * scale;
  if (allowed & action_bit(BlackjackAction::hit)) out.hit = eval.hit(start) * scale;
  if (allowed & action_bit(BlackjackAction::double_down))
    out.double_down = eval.double_down(start) * scale;
  if ((allowed & action_bit(BlackjackAction::split)) && hand.size() == 2 &&
      ShoeCounts::index(hand[0]) == ShoeCounts::index(hand[1]) && splits_left > 0) {
    out.split =
        split_value(eval, ShoeCounts::index(hand[0]), rules.double_after_split, splits_left - 1) *
        scale;
  }
  return out;
}

std::optional<ActionValues> BlackjackOdds::values(const Blackjack& round) {
  if (round.state() != BlackjackState::player || round.dealer().empty()) return std::nullopt;
  const auto& hand = round.hands()[round.cur()];
  return values(round.rules(), unseen(round), hand.cards, round.dealer()[0], round.allowed(),
                round.rules().max_splits - round.split_count());
}

std::optional<BlackjackAction> Decision::best() const {
  std::optional<BlackjackAction> out;
  for (BlackjackAction a : ALL_ACTIONS) {
    if (!of(a)) continue;
    if (!out || *of(a) > *of(*out) + 1e-12) out = a;
  }
  return out;
}

double Decision::shortfall(BlackjackAction action) const {
  const auto b = best();
  if (!b || !of(action)) return 0.0;
  return std::max(*of(*b) - *of(action), 0.0);
}

std::optional<Decision> BlackjackOdds::decision(const Blackjack& round) {
  Decision d;
  if (round.state() == BlackjackState::insurance) {
    const auto stake = static_cast<double>(round.cost(BlackjackAction::insurance));
    d.glomb[static_cast<size_t>(BlackjackAction::insurance)] =
        stake * insurance_value(unseen(round));
    d.glomb[static_cast<size_t>(BlackjackAction::no_insurance)] = 0.0;
    return d;
  }
  const auto v = values(round);
  if (!v) return std::nullopt;
  const auto bet = static_cast<double>(round.hands()[round.cur()].bet);
  for (BlackjackAction a : ALL_ACTIONS)
    if (auto x = v->of(a)) d.glomb[static_cast<size_t>(a)] = *x * bet;
  return d;
}
