// Hold'em never makes or loses a chip: under any legal sequence of actions,
// over many hands, with bots going broke and topped up, the table's stacks
// and pot plus the rake taken equal every buy-in, and no stack goes below 0.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/holdem.h"
#include "services/rng.h"

namespace {

int64_t chips(const Holdem& h) {
  int64_t sum = h.pot();
  for (int64_t s : h.stacks()) sum += s;
  return sum;
}

// One legal action of `seat`, picked by the property's own draws.
void act_legally(Holdem& h, int seat) {
  const Legal l = h.legal(seat);
  std::vector<PokerAction> can;
  if (l.fold) can.emplace_back(PokerAction::fold);
  if (l.check) can.emplace_back(PokerAction::check);
  if (l.call > 0) can.emplace_back(PokerAction::call);
  if (l.max_raise > 0) can.emplace_back(PokerAction::raise);
  RC_ASSERT(!can.empty());
  const PokerAction action = *rc::gen::elementOf(can);
  int64_t amount = 0;
  if (action == PokerAction::raise) {
    amount = *rc::gen::oneOf(rc::gen::inRange(l.min_raise, l.max_raise + 1),
                             rc::gen::element(l.min_raise, l.max_raise));
  }
  RC_ASSERT(h.act(seat, action, amount));
}

}  // namespace

RC_GTEST_PROP(HoldemProperty, KeepsEveryChipUnderAnyLegalPlay, ()) {
  auto file = Holdem::load_config();
  RC_ASSERT(file.ok());
  Record cfg = *file.value;
  const int64_t bb = *rc::gen::inRange<int64_t>(2, 40);
  cfg["bb"] = bb;
  cfg["rake_pct"] = *rc::gen::element(0.0, 0.05, 0.1, 1.0);
  cfg["rake_cap_bb"] = *rc::gen::inRange<int64_t>(0, 10);
  const int64_t buy_in = *rc::gen::inRange<int64_t>(bb, 60 * bb);
  Holdem h(cfg, std::vector<int64_t>(4, buy_in));
  Rng rng(*rc::gen::arbitrary<uint64_t>());

  int64_t bought = 4 * buy_in, raked = 0;
  const int hands = *rc::gen::inRange(1, 15);
  for (int hand = 0; hand < hands && h.stacks()[0] > 0; ++hand) {
    for (int s = 1; s < h.seats(); ++s) {
      if (h.stacks()[s] <= 0) bought += buy_in;
    }
    h.rebuy_bots(buy_in);
    RC_ASSERT(chips(h) + raked == bought);
    if (!h.start_hand(rng)) break;
    for (int steps = 0; h.street() != Street::showdown; ++steps) {
      RC_ASSERT(steps < 200);  // every hand ends
      act_legally(h, h.to_act());
      // The act that ends the hand pays it out, less the rake.
      const bool over = h.street() == Street::showdown && h.result();
      RC_ASSERT(chips(h) + raked + (over ? h.result()->rake : 0) == bought);
    }
    RC_ASSERT(h.result().has_value());
    raked += h.result()->rake;
    RC_ASSERT(h.result()->rake >= 0);
    RC_ASSERT(chips(h) + raked == bought);
    for (int64_t s : h.stacks()) RC_ASSERT(s >= 0);
  }
}

// Once shrunk from the property: blinds that put both blinds all in, a call
// of the whole stack, two folds, and a rake of the whole pot up to its cap.
TEST(HoldemProperty, AllInBlindsCalledAndFoldedKeepEveryChipWithTheRake) {
  auto file = Holdem::load_config();
  ASSERT_TRUE(file.ok());
  Record cfg = *file.value;
  cfg["bb"] = 2;
  cfg["rake_pct"] = 1.0;
  cfg["rake_cap_bb"] = 1;
  Holdem h(cfg, {2, 2, 2, 2});
  Rng rng(0);
  ASSERT_TRUE(h.start_hand(rng));
  for (const PokerAction action : {PokerAction::call, PokerAction::fold, PokerAction::fold}) {
    ASSERT_NE(h.street(), Street::showdown);
    ASSERT_TRUE(h.act(h.to_act(), action)) << action_name(action);
  }
  ASSERT_EQ(h.street(), Street::showdown);
  ASSERT_TRUE(h.result().has_value());
  EXPECT_EQ(h.result()->rake, 2) << "the cap: one big blind";
  EXPECT_EQ(chips(h) + h.result()->rake, 8);
}
