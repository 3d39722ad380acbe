// Whole blackjack rounds through the screen: bought at the bet bar, played,
// settled, with the balance, the ledger, the goals and the save file checked.
#include <gtest/gtest.h>

#include "base/text.h"
#include "blackjack_table.h"
#include "core/cards/deck.h"
#include "games/blackjack/blackjack_row.h"
#include "games/cards/card.h"

using bjtest::Table;

namespace {

int64_t goal_progress(const Record& save, const std::string& id) {
  const Record& s = save["goals"]["s"];
  return s.contains(id) ? s[id]["p"].get<int64_t>() : 0;
}

bool natural_win(const Blackjack& bj) {
  return bj.state() == BlackjackState::settled && bj.hands()[0].result == HandResult::blackjack &&
         Blackjack::value(bj.dealer()).total < 21;
}

}  // namespace

TEST(BlackjackRound, StandingRoundIsBoughtAndSettledInOneWriteEach) {
  Table t;
  t.effects(false);
  t.open();
  // A round that is open after the deal and won by standing at once.
  const uint64_t seed = bjtest::seed_where(10, [](const Blackjack& bj) {
    if (bj.state() != BlackjackState::player) return false;
    Blackjack copy = bj;
    copy.act(BlackjackAction::stand);
    return copy.payout() > copy.staked();
  });
  Blackjack expected = bjtest::round_for(seed, 10);

  const int64_t writes = t.s().save.version();
  t.deal(seed, 10);
  // The stake and the round it bought reach the disk together, in one write.
  EXPECT_EQ(t.s().save.version(), writes + 1);
  Record disk = t.disk();
  EXPECT_EQ(disk["glomb"], 990);
  EXPECT_EQ(disk["in_play"]["game"], "blackjack");
  EXPECT_EQ(disk["in_play"]["state"]["hands"][0]["cards"], Record(expected.hands()[0].cards));
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.text("DealerTitle"),
            "DEALER  " + std::to_string(Blackjack::value({expected.dealer().data(), 1}).total));
  auto* hole = dynamic_cast<Card*>(t.h->find("d1"));
  ASSERT_NE(hole, nullptr);
  EXPECT_FALSE(hole->face_up());

  expected.act(BlackjackAction::stand);
  const int64_t paid = expected.payout();
  ASSERT_TRUE(t.tap("STAND"));
  EXPECT_EQ(t.s().save.version(), writes + 2);
  disk = t.disk();
  EXPECT_EQ(disk["glomb"], 990 + paid);
  EXPECT_TRUE(disk["in_play"].is_null());
  EXPECT_EQ(disk["ledger"]["blackjack"], (Record{{"hands", 1}, {"in", 10}, {"out", paid}}));
  EXPECT_EQ(goal_progress(disk, "daily_play"), 1);
  EXPECT_EQ(goal_progress(disk, "daily_bj_win"), 1);
  EXPECT_EQ(goal_progress(disk, "daily_bj_loss"), 0);
  EXPECT_EQ(goal_progress(disk, "bj_natural"), 0);

  // With effects off the result shows at once, every card face up.
  EXPECT_EQ(t.text("Message"), "WON +" + std::to_string(paid - 10));
  EXPECT_EQ(t.text("Balance"), "GLOMB " + text::num(990 + paid));
  // The table is drawn afresh after every step.
  hole = dynamic_cast<Card*>(t.h->find("d1"));
  ASSERT_NE(hole, nullptr);
  EXPECT_TRUE(hole->face_up());
  const int dealer_total = Blackjack::value(expected.dealer()).total;
  EXPECT_EQ(t.text("DealerTitle"),
            "DEALER  " + std::to_string(dealer_total) + (dealer_total > 21 ? "  BUST" : ""));
  EXPECT_EQ(t.text("Hand0Line").substr(0, 6), "WIN   ");
  EXPECT_EQ(t.text("SitLabel"), "THIS SIT  +" + std::to_string(paid - 10) + "   ·   1 hand");

  // NEXT HAND: the empty table with this round in its record.
  ASSERT_TRUE(t.h->tap_text("NEXT HAND"));
  EXPECT_EQ(t.text("TableRecord"), "HANDS 1   NET +" + std::to_string(paid - 10));
  EXPECT_EQ(t.text("DealerTitle"), "DEALER");
  EXPECT_NE(t.button("DEAL  "), nullptr);
}

TEST(BlackjackRound, SplitHandsAreStakedPlayedAndCountedInTheLedger) {
  Table t;
  t.effects(false);
  t.open();
  const uint64_t seed = bjtest::seed_where(5, bjtest::is_pair);
  Blackjack expected = bjtest::round_for(seed, 5);
  t.deal(seed, 5);
  ASSERT_TRUE(t.tap("SPLIT  5"));
  expected.act(BlackjackAction::split);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  Record disk = t.disk();
  EXPECT_EQ(disk["glomb"], 990);
  ASSERT_EQ(disk["in_play"]["state"]["hands"].size(), 2u);
  ASSERT_NE(t.h->find("Hand1"), nullptr);
  EXPECT_EQ(t.text("Hand1Line").find("BET 5") != std::string::npos, true);

  // Stand on every hand the round still asks about.
  while (expected.state() == BlackjackState::player) {
    ASSERT_TRUE(t.tap("STAND"));
    expected.act(BlackjackAction::stand);
  }
  disk = t.disk();
  EXPECT_EQ(disk["ledger"]["blackjack"]["in"], expected.staked());
  EXPECT_EQ(disk["ledger"]["blackjack"]["out"], expected.payout());
  EXPECT_EQ(disk["glomb"], 990 + expected.payout());
  const int64_t net = expected.payout() - expected.staked();
  EXPECT_EQ(t.text("Message"), net > 0   ? "WON +" + std::to_string(net)
                               : net < 0 ? "LOST " + std::to_string(-net)
                                         : "PUSH");
}

TEST(BlackjackRound, NaturalHoldsTheReadoutUntilTheHoleCardHasTurned) {
  Table t;
  t.open();  // effects on
  const uint64_t seed = bjtest::seed_where(10, natural_win);
  const int64_t pulses = t.h->vibrator().pulses();
  t.deal(seed, 10);

  // Settled and saved at once, shown only once the cards have said so.
  Record disk = t.disk();
  EXPECT_EQ(disk["glomb"], 1015);
  EXPECT_TRUE(disk["in_play"].is_null());
  EXPECT_EQ(goal_progress(disk, "bj_natural"), 1);
  EXPECT_EQ(goal_progress(disk, "daily_bj_win"), 1);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.text("Message"), "");
  EXPECT_EQ(t.text("Hand0Line").find("BLACKJACK"), std::string::npos)
      << "the row tells the result only once the reveal has shown it";
  auto* hole = dynamic_cast<Card*>(t.h->find("d1"));
  ASSERT_NE(hole, nullptr);
  EXPECT_FALSE(hole->face_up());

  // Four cards dealt 0.12 s apart, then 0.1 s: the hole card starts to turn.
  t.h->advance(0.5);
  EXPECT_EQ(t.text("Balance"), "GLOMB 990");
  EXPECT_EQ(t.button("NEXT HAND"), nullptr);
  t.h->advance(0.3);
  EXPECT_TRUE(hole->face_up());
  EXPECT_EQ(t.text("Balance"), "GLOMB 1,015");
  EXPECT_EQ(t.text("Message"), "WON +15");
  EXPECT_TRUE(t.text("Hand0Line").starts_with("BLACKJACK   ")) << t.text("Hand0Line");
  EXPECT_NE(t.button("NEXT HAND"), nullptr);
  // A pulse per card dealt, the tap's, and a long one for the natural.
  EXPECT_GT(t.h->vibrator().pulses(), pulses + 4);
  EXPECT_EQ(t.h->vibrator().last_ms(), 60);
}

TEST(BlackjackRound, EffectsOffShowTheSettledNaturalAtOnce) {
  for (const bool by_shot : {false, true}) {
    SCOPED_TRACE(by_shot ? "--shot=" : "effects setting off");
    Table t(by_shot ? std::vector<std::string>{"--shot=" + std::string("/dev/null")}
                    : std::vector<std::string>{});
    if (!by_shot) t.effects(false);
    t.open();
    t.deal(bjtest::seed_where(10, natural_win), 10);
    EXPECT_EQ(t.text("Message"), "WON +15");
    EXPECT_EQ(t.text("Balance"), "GLOMB 1,015");
    auto* hole = dynamic_cast<Card*>(t.h->find("d1"));
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->face_up());
    EXPECT_NE(t.button("NEXT HAND"), nullptr);
  }
}

TEST(BlackjackRound, DealSwitchDealsTheMinimumFromTheSameShuffleEveryRun) {
  std::string first_cards;
  for (int run = 0; run < 2; ++run) {
    Table t({"--deal"});
    t.s().rng.seed(99 + run);  // whatever came before, the deal starts from 1
    t.open();
    const Record disk = t.disk();
    const Blackjack expected = bjtest::round_for(1, 5);
    EXPECT_EQ(disk["glomb"], 995);
    ASSERT_TRUE(disk["in_play"].is_object()) << "the round of seed 1 is open after its deal";
    EXPECT_EQ(disk["in_play"]["state"]["hands"][0]["cards"], Record(expected.hands()[0].cards));
    EXPECT_EQ(t.button("DEAL  "), nullptr);
  }
}

TEST(BlackjackRound, ABustThatEndsTheRoundShakesItsRowBeforeTheHoleCardTurns) {
  Table t;
  t.open();  // effects on
  const uint64_t seed = bjtest::seed_where(5, [](const Blackjack& bj) {
    if (bj.state() != BlackjackState::player) return false;
    Blackjack copy = bj;
    copy.act(BlackjackAction::hit);
    return copy.state() == BlackjackState::settled &&
           Blackjack::value(copy.hands()[0].cards).total > 21;
  });
  t.deal(seed, 5);
  t.h->advance(0.6);
  ASSERT_TRUE(t.tap("HIT"));
  double shaken_at = -1, turned_at = -1;
  for (double at = 0; at < 2 && turned_at < 0; at += Harness::FRAME_SECS) {
    auto* row = dynamic_cast<BlackjackRow*>(t.h->find("Hand0"));
    auto* hole = dynamic_cast<Card*>(t.h->find("d1"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(hole, nullptr);
    if (shaken_at < 0 && row->shake != 0) shaken_at = at;
    if (hole->face_up()) turned_at = at;
    t.h->advance(Harness::FRAME_SECS);
  }
  ASSERT_GT(shaken_at, 0) << "the busted row never shook";
  ASSERT_GT(turned_at, shaken_at) << "the hole card turned before the shake";
  EXPECT_EQ(t.text("Message"), "");  // the loss waits for the cards
  t.h->advance(1.5);
  EXPECT_EQ(t.text("Message"), "LOST 5");
}

TEST(BlackjackRound, DealingAnimationsNeverDrawFromTheSharedGenerator) {
  Table t;
  t.open();  // effects on: tilts, flights, the reveal
  const uint64_t seed = bjtest::seed_where(
      5, [](const Blackjack& bj) { return bj.state() == BlackjackState::player; });
  t.deal(seed, 5);
  t.h->advance(0.6);
  ASSERT_TRUE(t.tap("STAND"));
  t.h->advance(2);
  ASSERT_NE(t.button("NEXT HAND"), nullptr);
  // The shared generator has made one shoe and nothing else.
  Rng alone(seed);
  Deck::new_shoe(bjtest::rules()->decks, alone);
  EXPECT_EQ(t.s().rng.next(), alone.next());
}

TEST(BlackjackRound, ATotalCountsOnlyTheCardsThatHaveLanded) {
  Table t;
  t.open();  // effects on: every card flies in from the shoe
  const uint64_t seed = bjtest::seed_where(5, [](const Blackjack& bj) {
    if (bj.state() != BlackjackState::player) return false;
    Blackjack copy = bj;
    copy.act(BlackjackAction::stand);
    return copy.dealer().size() >= 3;  // the dealer draws in the reveal
  });
  const Blackjack expected = bjtest::round_for(seed, 5);
  t.deal(seed, 5);
  EXPECT_EQ(t.text("DealerTitle"), "DEALER") << "no card has landed yet";
  EXPECT_EQ(t.text("Hand0Line"), "BET 5");

  // Frame by frame, through the deal and the reveal with its draws, each
  // total is the value of the faces the player can see: a card counts once
  // it has landed and, turned over, stands face up at its full width.
  const auto faces = [&t](const std::string& prefix) {
    std::vector<int> codes;
    for (int i = 0; i < 12; ++i) {
      auto* card = dynamic_cast<Card*>(t.h->find(prefix + std::to_string(i)));
      if (card && card->visible_in_tree() && card->shows_face() && card->scale.x == 1.0f)
        codes.push_back(card->card());
    }
    return codes;
  };
  const auto total = [](const std::vector<int>& codes) {
    return std::to_string(Blackjack::value(codes).total);
  };
  bool stood = false;
  for (double at = 0; at < 4 && !t.button("NEXT HAND"); at += Harness::FRAME_SECS) {
    const std::vector<int> dealer = faces("d"), player = faces("h0_");
    const std::string title = t.text("DealerTitle"), line = t.text("Hand0Line");
    if (dealer.empty()) {
      EXPECT_EQ(title, "DEALER") << at;
    } else {
      EXPECT_TRUE(title.starts_with("DEALER  " + total(dealer))) << at << ": " << title;
    }
    if (player.empty()) {
      EXPECT_EQ(line, "BET 5") << at;
    } else {
      EXPECT_NE(line.find(total(player) + "   BET 5"), std::string::npos) << at << ": " << line;
    }
    if (!stood && t.button("STAND") && t.button("STAND")->takes_taps()) {
      EXPECT_EQ(title, "DEALER  " + total({expected.dealer()[0]}));
      ASSERT_TRUE(t.h->tap(t.button("STAND")));
      stood = true;
    } else {
      t.h->advance(Harness::FRAME_SECS);
    }
  }
  ASSERT_TRUE(stood);
  ASSERT_NE(t.button("NEXT HAND"), nullptr) << "the round never ended";
}

TEST(BlackjackRound, ADealerBustSaysBust) {
  const auto dealer_busts_on_a_stand = [](const Blackjack& b) {
    if (b.state() != BlackjackState::player) return false;
    Blackjack after = b;
    after.act(BlackjackAction::stand);
    return after.state() == BlackjackState::settled && Blackjack::value(after.dealer()).total > 21;
  };
  Table t;
  t.effects(false);
  t.open();
  t.deal(bjtest::seed_where(10, dealer_busts_on_a_stand), 10);
  ASSERT_TRUE(t.tap("STAND"));
  EXPECT_TRUE(t.text("DealerTitle").ends_with("  BUST")) << t.text("DealerTitle");
}

TEST(BlackjackRound, BelowTheTablesMinimumTheBetBarSaysWhy) {
  Table t;
  t.pick({{"game", "blackjack"},
          {"label", "rust"},
          {"tier", {{"min", 10}, {"max", 100}, {"chips", {10, 50}}}}});
  t.balance(5);
  t.open();
  EXPECT_EQ(t.text("Message"), "NOT ENOUGH GLOMB");
  t.balance(50);
  ASSERT_TRUE(t.h->open("Blackjack"));
  EXPECT_EQ(t.text("Message"), "") << "enough for the minimum";
}
