// Chips are never made or lost: thousands of seeded hands with random legal
// actions, bot decisions, random stacks and plenty of all-ins, checked after
// every single step.
#include <gtest/gtest.h>

#include <numeric>

#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"

namespace {

constexpr int TABLES = 2500;
constexpr int HANDS_PER_TABLE = 10;

int64_t sum(const std::vector<int64_t>& v) {
  return std::accumulate(v.begin(), v.end(), int64_t{0});
}

// A random action among the legal ones, raises to any legal amount.
std::pair<PokerAction, int64_t> random_legal(const Legal& l, Rng& rng) {
  const double r = rng.randf();
  if (r < 0.15) return {PokerAction::fold, 0};
  if (r < 0.35 && l.max_raise > 0) {
    const double how = rng.randf();
    if (how < 0.3) return {PokerAction::raise, l.max_raise};
    if (how < 0.6) return {PokerAction::raise, l.min_raise};
    return {PokerAction::raise, rng.randi_range(l.min_raise, l.max_raise)};
  }
  return {l.check ? PokerAction::check : PokerAction::call, 0};
}

struct Checker {
  const Holdem& t;
  int64_t on_table;
  int64_t cap;

  // The chips in front of the seats and in the middle are exactly the chips
  // on the table; once a showdown is settled, less the rake.
  void step() const {
    const bool settled = t.street() == Street::showdown && t.result().has_value();
    ASSERT_EQ(sum(t.stacks()) + t.pot() + (settled ? t.result()->rake : 0), on_table);
    for (int64_t s : t.stacks()) ASSERT_GE(s, 0);
    if (t.street() != Street::showdown) {
      ASSERT_EQ(t.pot(), sum(t.contrib()));
      ASSERT_GE(t.to_act(), 0);
      ASSERT_TRUE(t.legal().fold);
    }
  }

  // At a showdown what was paid and raked is the pot after the return, and
  // no seat is paid more than the levels it reached hold.
  void showdown(int64_t& table_chips) const {
    ASSERT_EQ(t.to_act(), -1);
    ASSERT_EQ(t.pot(), 0);
    ASSERT_TRUE(t.result().has_value());
    const auto& res = *t.result();
    const auto& c = t.contrib();
    ASSERT_EQ(sum(res.paid) + res.rake, sum(c));
    ASSERT_GE(res.rake, 0);
    ASSERT_LE(res.rake, cap);
    if (t.board().size() < 3) {
      ASSERT_EQ(res.rake, 0);
    }
    ASSERT_FALSE(res.winners.empty());
    for (size_t s = 0; s < c.size(); ++s) {
      int64_t reachable = 0;
      for (int64_t other : c) reachable += std::min(other, c[s]);
      ASSERT_LE(res.paid[s], reachable) << "seat " << s;
      if (t.folded()[s]) {
        ASSERT_EQ(res.paid[s], 0);
      }
      const bool won = std::find(res.winners.begin(), res.winners.end(), static_cast<int>(s)) !=
                       res.winners.end();
      if (res.paid[s] > 0) {
        ASSERT_TRUE(won) << "seat " << s;
      }
      if (won) {
        ASSERT_FALSE(t.folded()[s]);
      }
    }
    table_chips -= res.rake;
    ASSERT_EQ(sum(t.stacks()), table_chips);
  }
};

}  // namespace

TEST(HoldemChips, NoChipIsMadeOrLostOverThousandsOfHands) {
  Rng rng(20240601);
  const int64_t blinds[] = {1, 2, 5, 10};
  int showdowns = 0;
  int split_or_side = 0;
  for (int table = 0; table < TABLES; ++table) {
    const int64_t bb = blinds[rng.randi_range(0, 3)];
    const double pct = 0.05 * static_cast<double>(rng.randi_range(0, 2));
    const int64_t cap_bb = rng.randi_range(0, 4);
    std::vector<int64_t> stacks(4);
    // Short stacks next to deep ones, so all-ins and side pots are common.
    for (auto& s : stacks)
      s = rng.randf() < 0.3 ? rng.randi_range(1, 3 * bb) : rng.randi_range(1, 80 * bb);
    Holdem t(Record{{"bb", bb}, {"rake_pct", pct}, {"rake_cap_bb", cap_bb}}, stacks);
    BotProfile bots[4];
    for (auto& b : bots) b = {rng.randf(), rng.randf() * 0.5};
    int64_t on_table = sum(stacks);
    const Checker check{t, 0, cap_bb * bb};
    for (int hand = 0; hand < HANDS_PER_TABLE; ++hand) {
      if (rng.randf() < 0.3) t.rebuy_bots(rng.randi_range(1, 40 * bb));
      on_table = sum(t.stacks());
      if (!t.start_hand(rng)) break;
      Checker c = check;
      c.on_table = on_table;
      c.step();
      if (HasFatalFailure()) return;
      int guard = 0;
      while (t.street() != Street::showdown) {
        ASSERT_LT(++guard, 500) << "the hand never ends";
        const int seat = t.to_act();
        const bool use_bot = rng.randf() < 0.5;
        const auto [name, amount] =
            use_bot ? PokerBot::decide(t, seat, bots[seat], rng) : random_legal(t.legal(), rng);
        ASSERT_TRUE(t.act(seat, name, amount)) << action_name(name) << " " << amount;
        c.step();
        if (HasFatalFailure()) return;
      }
      c.showdown(on_table);
      if (HasFatalFailure()) return;
      ++showdowns;
      int distinct = 0;
      for (int64_t x : t.result()->paid) distinct += x > 0 ? 1 : 0;
      if (distinct > 1) ++split_or_side;
    }
  }
  // The run really covered what it claims to.
  EXPECT_GT(showdowns, 20000);
  EXPECT_GT(split_or_side, 200);
}
