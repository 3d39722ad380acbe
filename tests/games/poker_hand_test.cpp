// A hand at the poker table: the player's controls and the remembered
// raise, the end of a hand and how its outcome reads, the skip after a fold,
// the bots' pauses (stopped by the pause menu, kept across a kill), and the
// table view's deal, reveal, fold fade and pot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/cards/regular.h"
#include "core/progression/ledger.h"
#include "device/haptic.h"
#include "games/cards/card.h"
#include "games/poker/poker_screen.h"
#include "games/poker/seat_plate.h"
#include "poker_table.h"
#include "services/fair_crypto.h"
#include "services/history_export.h"

using pokertest::prepared;
using pokertest::Table;
using pokertest::tier;

namespace {

// Four seats of 1000 at bb 10: the player, first to act, owes 10.
Holdem first_to_act() {
  return prepared(10, {1000, 1000, 1000, 1000}, {"As Ad", "Ks Kd", "Qs Qd", "Js Jd"},
                  "2c 3c 4c 5h 7h", {});
}

double remembered(Table& t) {
  return t.s().settings.get_value("last_raise_bb").get<double>();
}

TEST(PokerHand, TheRaiseStartsAtTheRememberedRaiseInsideTheLegalRange) {
  Table t;
  t.effects(false);
  t.put(first_to_act(), tier(1000, 10));
  t.open();
  EXPECT_EQ(t.text("Message"), "");
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 20") << "nothing remembered: the least raise";
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseUp")));
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 30");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.h->tap(t.h->find("RaiseDown")));
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 20") << "never below the least raise";
  ASSERT_TRUE(t.h->tap(t.h->find("RaisePot")));
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 35") << "the bet 10, the pot 15, the call 10";
  EXPECT_EQ(t.button("ALL IN\n")->text, "ALL IN\n1000");

  // A raise to three big blinds is remembered as 3.
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseDown")));
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseUp")));
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseDown")));
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 25");
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseUp")));
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseDown")));
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseDown")));
  EXPECT_EQ(t.button("RAISE TO")->text, "RAISE TO 20");
  ASSERT_TRUE(t.h->tap(t.h->find("RaiseUp")));
  ASSERT_TRUE(t.press("RaiseTo"));
  EXPECT_DOUBLE_EQ(remembered(t), 3.0);

  // The next turn starts there, clamped up when the least raise is more.
  struct Next {
    const char* what;
    Holdem table;
    const char* shows;
  };
  const Next nexts[] = {
      {"inside the range", first_to_act(), "RAISE TO 30"},
      {"facing a raise to 50",
       prepared(10, {1000, 1000, 1000, 1000}, {"As Ad", "Ks Kd", "Qs Qd", "Js Jd"},
                "2c 3c 4c 5h 7h",
                {{0, PokerAction::call, 0},
                 {1, PokerAction::raise, 50},
                 {2, PokerAction::fold, 0},
                 {3, PokerAction::fold, 0}}),
       "RAISE TO 90"},
  };
  for (const Next& n : nexts) {
    SCOPED_TRACE(n.what);
    t.put(n.table, tier(1000, 10));
    t.open();
    EXPECT_EQ(t.button("RAISE TO")->text, n.shows);
  }
  // All in is not a raise to remember.
  ASSERT_TRUE(t.press("RaiseAllIn"));
  EXPECT_DOUBLE_EQ(remembered(t), 3.0);
  EXPECT_TRUE(t.table()->allin()[0]);
}

TEST(PokerHand, ACallOfTheWholeStackReadsAllInAndNoRaiseIsOffered) {
  Table t;
  t.effects(false);
  t.put(prepared(10, {30, 1000, 1000, 1000}, {"As Ad", "Ks Kd", "Qs Qd", "Js Jd"}, "2c 3c 4c 5h 7h",
                 {{0, PokerAction::call, 0},
                  {1, PokerAction::raise, 100},
                  {2, PokerAction::fold, 0},
                  {3, PokerAction::fold, 0}}),
        tier(1000, 10));
  t.open();
  EXPECT_NE(t.button("FOLD"), nullptr);
  EXPECT_NE(t.button("ALL IN 20"), nullptr);
  EXPECT_FALSE(t.shows("RaiseRow"));
  EXPECT_EQ(t.text("PotOdds"), "POT ODDS  you need 14% to call") << "20 into a pot of 125";
  EXPECT_EQ(t.text("Info"), "THIS SIT  -980");
}

// The end of a hand reads the player's net: what the table paid less what
// the player put in.
TEST(PokerHand, TheOutcomeReadsThePlayersNet) {
  const std::vector<std::string> apart = {"2c 7d", "As Ah", "3c 8d", "4c 9d"};
  const std::string dry = "Ks Qd Jh 5c 6s";
  struct Case {
    const char* line;
    Holdem table;
  };
  const std::initializer_list<pokertest::Step> check_down = {
      {2, PokerAction::check, 0}, {3, PokerAction::check, 0}, {0, PokerAction::check, 0},
      {1, PokerAction::check, 0}, {2, PokerAction::check, 0}, {3, PokerAction::check, 0},
      {0, PokerAction::check, 0}, {1, PokerAction::check, 0}, {2, PokerAction::check, 0},
      {3, PokerAction::check, 0}, {0, PokerAction::check, 0}, {1, PokerAction::check, 0}};
  Holdem bot_wins = prepared(2, {100, 100, 100, 100}, apart, dry,
                             {{0, PokerAction::call, 0},
                              {1, PokerAction::call, 0},
                              {2, PokerAction::call, 0},
                              {3, PokerAction::check, 0}});
  Holdem shared =
      prepared(2, {100, 100, 100, 100}, {"3c 4d", "As 2d", "Ad 2h", "5c 6d"}, "Ks Kd Qh Qc 9s",
               {{0, PokerAction::call, 0},
                {1, PokerAction::call, 0},
                {2, PokerAction::call, 0},
                {3, PokerAction::check, 0}});
  for (Holdem* h : {&bot_wins, &shared}) {
    for (const auto& [seat, action, amount] : check_down) ASSERT_TRUE(h->act(seat, action, amount));
  }
  const Case cases[] = {
      {"RUSTY WINS   you lose 2", bot_wins},
      {"RUSTY + SPARKPLUG WINS   you lose 2", shared},
      {"YOU WIN +3", prepared(2, {100, 100, 100, 100}, apart, dry,
                              {{0, PokerAction::raise, 6},
                               {1, PokerAction::fold, 0},
                               {2, PokerAction::fold, 0},
                               {3, PokerAction::fold, 0}})},
      {"FOLDED", prepared(2, {100, 100, 100, 100}, apart, dry,
                          {{0, PokerAction::fold, 0},
                           {1, PokerAction::raise, 6},
                           {2, PokerAction::fold, 0},
                           {3, PokerAction::fold, 0}})},
      {"FOLDED   lose 2", prepared(2, {100, 100, 100, 100}, apart, dry,
                                   {{0, PokerAction::call, 0},
                                    {1, PokerAction::raise, 10},
                                    {2, PokerAction::fold, 0},
                                    {3, PokerAction::fold, 0},
                                    {0, PokerAction::fold, 0}})},
      // Three side pots to three bots: too long for one line at deep stakes.
      {"RUSTY + SPARKPLUG + OLD MAGS WINS\nyou lose 80000",
       prepared(2000, {100000, 20000, 50000, 80000}, {"2c 7h", "As Ad", "Ks Kd", "Qs Qd"},
                "Jc 8d 5h 4s 3c",
                {{0, PokerAction::raise, 100000},
                 {1, PokerAction::call, 0},
                 {2, PokerAction::call, 0},
                 {3, PokerAction::call, 0}})},
      // Three ways, a board royal flush: 120 less a rake of 6 splits 38 each,
      // two short of the 40 the player put in.
      {"SPLIT POT   lose 2",
       prepared(2, {100, 100, 100, 0}, {"2c 3d", "2h 3s", "2d 3c"}, "As Ks Qs Js Ts",
                {{1, PokerAction::raise, 40},
                 {2, PokerAction::call, 0},
                 {0, PokerAction::call, 0},
                 {2, PokerAction::check, 0},
                 {0, PokerAction::check, 0},
                 {1, PokerAction::check, 0},
                 {2, PokerAction::check, 0},
                 {0, PokerAction::check, 0},
                 {1, PokerAction::check, 0},
                 {2, PokerAction::check, 0},
                 {0, PokerAction::check, 0},
                 {1, PokerAction::check, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(c.table.street(), Street::showdown);
    Table t;
    t.effects(false);
    t.put(c.table, tier(50 * c.table.bb(), c.table.bb()));  // stakes that hold its chips
    t.open();
    EXPECT_EQ(t.text("Message"), c.line);
  }
}

// The player all in on the river against a bot's shove, with aces: 200 in
// the pot, a rake of 6, 94 more than the player put in.
Holdem called_on_the_river() {
  return prepared(2, {100, 100, 0, 0}, {"As Ah", "2c 7d"}, "Ks Qd 8h 5c 3s",
                  {{0, PokerAction::call, 0},
                   {1, PokerAction::check, 0},
                   {0, PokerAction::check, 0},
                   {1, PokerAction::check, 0},
                   {0, PokerAction::check, 0},
                   {1, PokerAction::check, 0},
                   {0, PokerAction::check, 0},
                   {1, PokerAction::raise, 98}});
}

TEST(PokerHand, AShowdownRevealsTheBotsCardsThenPulsesOnceAndNeverAgainAfterAKill) {
  Table t;
  t.put(called_on_the_river(), tier(100, 2));
  t.open();
  ASSERT_NE(t.button("ALL IN 98"), nullptr);
  ASSERT_TRUE(t.press("CheckCall"));
  const int64_t pulses = t.h->vibrator().pulses();
  // The reveal: the bot's cards face down, then turned; the outcome waits.
  auto card = [&t](const char* holder) {
    Node* n = t.h->find(holder);
    return n ? &SeatPlate::card_in(*n) : nullptr;
  };
  ASSERT_NE(card("Hole1_1"), nullptr);
  EXPECT_FALSE(card("Hole1_1")->face_up());
  EXPECT_EQ(t.text("Message"), "");
  t.h->advance(0.5);
  EXPECT_TRUE(card("Hole1_1")->face_up());
  EXPECT_EQ(t.text("SeatNote1"), "High Card");
  EXPECT_EQ(t.text("Message"), "YOU WIN +94");
  EXPECT_EQ(t.h->vibrator().pulses(), pulses + 1);
  EXPECT_EQ(t.h->vibrator().last_ms(), Haptic::HEAVY_MS);
  EXPECT_NE(t.button("CASH OUT  194"), nullptr);

  t.restart();
  t.open();
  EXPECT_EQ(t.text("Message"), "YOU WIN +94") << "the end shows again at once";
  EXPECT_TRUE(card("Hole1_1")->face_up());
  t.h->advance(1.0);
  EXPECT_EQ(t.h->vibrator().pulses(), 0) << "no second pulse for the same hand";
}

TEST(PokerHand, APotWonByFoldsFliesToTheWinnerWithItsCardsDown) {
  Table t;
  t.put(prepared(2, {100, 100, 100, 100}, {"2c 7d", "As Ah", "3c 8d", "4c 9d"}, "Ks Qd Jh 5c 6s",
                 {{0, PokerAction::call, 0},
                  {1, PokerAction::raise, 10},
                  {2, PokerAction::fold, 0},
                  {3, PokerAction::fold, 0}}),
        tier(100, 2));
  t.open();
  // Seats that folded before the app went are faded at once.
  EXPECT_FLOAT_EQ(t.h->find("Hole2_0")->opacity, 0.25f);
  ASSERT_TRUE(t.press("Fold"));
  EXPECT_EQ(t.text("Message"), "FOLDED   lose 2");
  EXPECT_FALSE(SeatPlate::card_in(*t.h->find("Hole1_0")).face_up()) << "no reveal";
  Node* pot = t.h->find("PotLine");
  const float start_y = pot->offset_top;
  t.h->advance(0.1);
  EXPECT_LT(t.h->find("Hole0_0")->opacity, 1.0f) << "the fold fades in";
  t.h->advance(0.6);
  EXPECT_FLOAT_EQ(t.h->find("Hole0_0")->opacity, 0.25f);
  const Rect plate = t.h->find("Seat1")->rect();
  EXPECT_NEAR(pot->rect().center().y, plate.center().y, 1.0f) << "the pot went to RUSTY";
  EXPECT_LT(pot->offset_top, start_y);
  EXPECT_FLOAT_EQ(pot->opacity, 0.0f);
  t.h->advance(0.2);  // three blinks end lit
  EXPECT_FLOAT_EQ(t.h->find("Glow1")->opacity, 1.0f) << "the winner ends lit";
}

TEST(PokerHand, AfterAFoldNextHandFinishesTheHandAtOnceAndDealsTheNext) {
  Table t;
  t.balance(1000);
  t.open();
  t.sit(5);
  // The deal slides in from the deck, seat 1 first, the player last.
  EXPECT_FALSE(t.h->find("Hole1_1")->visible);
  EXPECT_FALSE(t.h->find("Hole0_1")->visible);
  t.h->advance(0.1);
  EXPECT_TRUE(t.h->find("Hole1_1")->visible);
  EXPECT_FALSE(t.h->find("Hole0_0")->visible);
  ASSERT_TRUE(t.press("Fold"));  // first to act in the first hand
  EXPECT_TRUE(t.h->find("Hole0_1")->visible);
  EXPECT_EQ(t.text("PlayerLine"), "YOU   100   FOLDED");
  ASSERT_TRUE(t.shows("SkipHand"));
  ASSERT_TRUE(t.h->tap(t.h->find("SkipHand")));
  t.h->advance(0.2);
  EXPECT_EQ(Ledger::entry(t.s().save, "poker").hands, 2) << "the next hand is dealt";
  EXPECT_FALSE(t.table()->folded()[0]);
}

TEST(PokerHand, NextHandTakesItsTapWhileEachBotMoveWaitsForItsWrite) {
  // A disk that takes its time, as a page's is: every bot move waits for its
  // write over a few frames, then the row is built again. The button means
  // the same all along, so its wait runs on from the fold.
  Table t;
  t.balance(1000);
  t.open();
  t.s().save.set_wait(Save::Wait::no);
  t.s().save.set_sync([](int fd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ::fsync(fd) == 0;
  });
  t.sit(5);
  t.s().save.finish();  // the sit shows once its write has landed
  ASSERT_TRUE(t.press("Fold"));
  t.s().save.finish();
  t.h->advance(Harness::FRAME_SECS);
  ASSERT_TRUE(t.shows("SkipHand"));
  ASSERT_TRUE(t.h->tap(t.h->find("SkipHand"))) << "it took no tap before the hand ended";
  for (int i = 0; i < 600 && Ledger::entry(t.s().save, "poker").hands < 2; ++i) {
    t.s().save.finish();  // each frame after the write in flight has landed
    t.h->advance(Harness::FRAME_SECS);
  }
  EXPECT_EQ(Ledger::entry(t.s().save, "poker").hands, 2) << "the next hand is dealt";
}

TEST(PokerHand, ABotsPauseStopsWhileTheGameIsPausedAndSurvivesAKill) {
  Table t;
  t.balance(1000);
  t.open();
  t.sit(5);
  ASSERT_TRUE(t.press("CheckCall"));
  const Record waiting = t.stored();
  ASSERT_EQ(waiting["to_act"], 1);
  EXPECT_EQ(t.text("Message"), PokerScreen::WAITING);
  t.h->app_paused();
  t.h->advance(5);
  EXPECT_EQ(t.stored(), waiting) << "nothing acts while paused";
  t.h->back();
  t.h->advance(2);
  EXPECT_NE(t.stored(), waiting);

  // Killed while a bot thinks: the same bot acts after its pause.
  t.put(*Holdem::from_dict(waiting), tier(100, 2));
  t.restart();
  t.open();
  EXPECT_EQ(t.stored(), waiting);
  t.h->advance(PokerScreen::BOT_STEP - 0.1);
  EXPECT_EQ(t.stored(), waiting);
  t.h->advance(0.2);
  EXPECT_NE(t.stored()["to_act"], 1);
}

TEST(PokerHand, GoingBrokeLeavesTheTableWithTheBuyInLost) {
  Table t;
  t.effects(false);
  t.balance(100);
  t.open();
  t.sit(1);
  ASSERT_EQ(Ledger::entry(t.s().save, "poker").in, 100);
  // The sit's hand, replaced by one the player loses all in.
  t.put(prepared(2, {100, 100, 100, 100}, {"2c 7d", "As Ah", "3c 8d", "4c 9d"}, "Ks Qd Jh 5c 6s",
                 {{0, PokerAction::raise, 100},
                  {1, PokerAction::call, 0},
                  {2, PokerAction::fold, 0},
                  {3, PokerAction::fold, 0}}),
        tier(100, 2));
  t.restart();
  t.effects(false);
  t.open();
  EXPECT_EQ(t.text("Message"), "RUSTY WINS   you lose 100");
  EXPECT_EQ(t.button("NEXT HAND"), nullptr);
  ASSERT_TRUE(t.press("CashOut"));
  t.h->advance(0.1);
  EXPECT_EQ(t.current(), "Yard");
  const LedgerEntry entry = Ledger::entry(t.s().save, "poker");
  EXPECT_EQ(entry.net(), -100);
  EXPECT_EQ(t.s().bank.glomb(), 0);
  EXPECT_EQ(Regular::state(t.s().save)["last"], -100);
  EXPECT_TRUE(t.disk()["in_play"].is_null());
}

}  // namespace

namespace {

TEST(PokerHand, TheRaiseStepperLowersOnItsLeftInEitherHand) {
  for (const bool left_hand : {false, true}) {
    SCOPED_TRACE(left_hand ? "left hand" : "right hand");
    Table t;
    t.effects(false);
    t.s().settings.set_value("left_hand", left_hand);
    t.put(first_to_act(), tier(1000, 10));
    t.open();
    t.h->tree().layout();
    const auto x = [&t](const char* name) {
      const Node* n = t.h->find(name);
      return n ? n->global_rect().center().x : -1.0f;
    };
    EXPECT_LT(x("RaiseDown"), x("RaiseTo"));
    EXPECT_LT(x("RaiseTo"), x("RaiseUp"));
    // POT and ALL IN go to the side of the hand that holds the phone.
    if (left_hand) {
      EXPECT_LT(x("RaiseAllIn"), x("RaisePot"));
      EXPECT_LT(x("RaisePot"), x("RaiseDown"));
    } else {
      EXPECT_LT(x("RaiseUp"), x("RaisePot"));
      EXPECT_LT(x("RaisePot"), x("RaiseAllIn"));
    }
  }
}

}  // namespace

TEST(PokerHand, HandsDealtFromATestSeedGoOnRecordMarkedSoEvenWhenFinishedAfterARestart) {
  const auto rounds = [](Table& t) {
    t.s().save.finish();
    t.s().history.finish(t.s().save);
    std::vector<Record> poker;
    for (const Record& r : history_export::rounds(t.s().history.lines()))
      if (r["game"] == "poker") poker.push_back(r);
    return poker;
  };
  // Folds at the player's turn and has the rest of the hand played out at
  // once; the next hand is dealt.
  const auto fold_and_skip = [](Table& t) {
    for (int frames = 0; frames < 600 && !t.shows("Fold") && !t.shows("NextHand"); ++frames)
      t.h->advance(0.05);
    if (t.shows("Fold")) {
      ASSERT_TRUE(t.press("Fold"));
    }
    // Skipping is what a player would do; whether the bots end the hand
    // first or the skip does is not what this test is about, so it waits
    // for the hand's end either way.
    if (t.shows("SkipHand")) t.h->tap(t.h->find("SkipHand"));
    for (int frames = 0; frames < 600 && !t.shows("NextHand"); ++frames) t.h->advance(0.05);
    if (t.shows("NextHand")) {
      ASSERT_TRUE(t.press("NextHand"));
    }
    t.h->advance(0.2);
  };
  Table t({"--sit"});  // the first hand dealt from the fixed start of the generator
  t.balance(1000);
  t.open();
  const Record first_holes = t.stored()["holes"];
  fold_and_skip(t);
  std::vector<Record> played = rounds(t);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0]["unit"], (Record{{"seeded_for_test", true}}));
  EXPECT_EQ(played[0]["what"]["holes"], first_holes);

  // The second hand, dealt from the test's seed too, is finished in a run
  // that draws from committed seeds: it is still no sealed hand.
  const Record second_holes = t.stored()["holes"];
  t.restart();
  t.s().rng.seed_key(fair_crypto::Bytes32{7});
  t.open();
  EXPECT_EQ(t.text("Commitment"), "TEST SEED  NOT SEALED");
  fold_and_skip(t);
  played = rounds(t);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1]["unit"], (Record{{"seeded_for_test", true}}));
  EXPECT_EQ(played[1]["what"]["holes"], second_holes);
  // The hand after it is the first of a committed unit (the one before
  // may still be showing its end).
  for (int i = 0; i < 3 && played.size() < 3; ++i) {
    fold_and_skip(t);
    played = rounds(t);
  }
  ASSERT_EQ(played.size(), 3u);
  EXPECT_TRUE(played[2]["unit"].contains("server_seed")) << played[2].dump();
}
