// A round saved at any step and read back plays on exactly as the original;
// a damaged saved round is refused instead of being played.
#include <gtest/gtest.h>

#include <functional>

#include "blackjack_fixture.h"
#include "core/cards/basic_strategy.h"
#include "core/cards/blackjack.h"

using namespace bj_test;

namespace {

// What the save document may hand back: every whole number as a real.
Record as_reals(Record value) {
  if (value.is_object() || value.is_array()) {
    for (auto& item : value) item = as_reals(std::move(item));
  } else if (value.is_number_integer()) {
    value = static_cast<double>(value.get<int64_t>());
  }
  return value;
}

Blackjack reload(const Blackjack& round) {
  const Record text = Record::parse(as_reals(round.to_dict()).dump());
  auto back = Blackjack::from_dict(text);
  EXPECT_TRUE(back.has_value());
  return back.value_or(Blackjack(rules()));
}

// A round mid-play: after a split, on the first hand.
Record split_round() {
  Blackjack round = deal(10, {"8c", "5d", "8h", "6s", "3c", "Kd"});
  EXPECT_TRUE(round.act("split"));
  return round.to_dict();
}

}  // namespace

TEST(BlackjackRecord, SavedAtEveryStepARoundPlaysOnIdentically) {
  // Many rounds from one shuffled shoe, saved and reloaded before every
  // action; the reloaded copy takes the same actions and must stay equal.
  const BlackjackRulesPtr r = rules();
  const BasicStrategy strategy(*r);
  Rng rng(2024);
  std::vector<int> shoe;
  int resumed_mid_split = 0;
  for (int i = 0; i < 120; ++i) {
    Blackjack round(r);
    round.start(10, std::move(shoe), rng);
    while (round.state() == BlackjackState::insurance || round.state() == BlackjackState::player) {
      Blackjack copy = reload(round);
      ASSERT_EQ(copy.to_dict(), round.to_dict());
      ASSERT_EQ(copy.actions(), round.actions());
      ASSERT_EQ(copy.can_redeal(), round.can_redeal());
      if (round.split_count() > 0) ++resumed_mid_split;
      const BlackjackAction a = strategy.choose(round);
      ASSERT_EQ(copy.cost(a), round.cost(a));
      ASSERT_TRUE(round.act(a));
      ASSERT_TRUE(copy.act(a));
      ASSERT_EQ(copy.to_dict(), round.to_dict());
    }
    const Blackjack settled = reload(round);
    EXPECT_EQ(settled.payout(), round.payout());
    EXPECT_EQ(settled.staked(), round.staked());
    shoe = round.take_shoe();
  }
  EXPECT_GT(resumed_mid_split, 0);
}

TEST(BlackjackRecord, KeepsTheRulesItWasDealtWith) {
  Blackjack round = deal(10, {"Tc", "Ah", "8d", "6s", "4c"},
                         {{"dealer_stands_soft17", false}, {"house_edge_text", "kept"}});
  const auto back = Blackjack::from_dict(round.to_dict());
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->rules().dealer_stands_soft17);
  EXPECT_EQ(back->to_dict()["rules"]["house_edge_text"], "kept");
  Blackjack played = *back;
  ASSERT_TRUE(played.act("no_insurance"));
  ASSERT_TRUE(played.act("stand"));
  EXPECT_EQ(played.dealer().size(), 3u);  // drew to the soft 17, as dealt
}

TEST(BlackjackRecord, AFreshRoundRoundTrips) {
  const Blackjack fresh(rules());
  const auto back = Blackjack::from_dict(fresh.to_dict());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->state(), BlackjackState::betting);
  EXPECT_EQ(back->to_dict(), fresh.to_dict());
}

TEST(BlackjackRecord, DamagedRecordsAreRefused) {
  using Change = std::function<void(Record&)>;
  struct Case {
    const char* what;
    Change change;
  };
  const Case cases[] = {
      {"not an object", [](Record& r) { r = Record::array(); }},
      {"no shoe", [](Record& r) { r.erase("shoe"); }},
      {"no hands", [](Record& r) { r.erase("hands"); }},
      {"no dealer", [](Record& r) { r.erase("dealer"); }},
      {"no state", [](Record& r) { r.erase("state"); }},
      {"no cur", [](Record& r) { r.erase("cur"); }},
      {"no extra_bet", [](Record& r) { r.erase("extra_bet"); }},
      {"no insurance_bet", [](Record& r) { r.erase("insurance_bet"); }},
      {"no insurance_paid", [](Record& r) { r.erase("insurance_paid"); }},
      {"no split_count", [](Record& r) { r.erase("split_count"); }},
      {"no rules", [](Record& r) { r.erase("rules"); }},
      {"unknown state", [](Record& r) { r["state"] = "dealing"; }},
      {"state not a text", [](Record& r) { r["state"] = 2; }},
      {"cur past the hands", [](Record& r) { r["cur"] = 2; }},
      {"cur negative", [](Record& r) { r["cur"] = -1; }},
      {"cur fractional", [](Record& r) { r["cur"] = 0.5; }},
      {"cur a text", [](Record& r) { r["cur"] = "0"; }},
      {"card above 51", [](Record& r) { r["shoe"].push_back(52); }},
      {"card below 0", [](Record& r) { r["dealer"][1] = -1; }},
      {"card fractional", [](Record& r) { r["hands"][0]["cards"][0] = 2.5; }},
      {"card a text", [](Record& r) { r["shoe"][0] = "Ah"; }},
      {"shoe not a list", [](Record& r) { r["shoe"] = Record::object(); }},
      {"hand without cards", [](Record& r) { r["hands"][1]["cards"] = Record::array(); }},
      {"hand not a record", [](Record& r) { r["hands"][0] = 3; }},
      {"hand without bet", [](Record& r) { r["hands"][0].erase("bet"); }},
      {"negative bet", [](Record& r) { r["hands"][0]["bet"] = -10; }},
      {"absurd bet", [](Record& r) { r["hands"][0]["bet"] = 4.0e18; }},
      {"done not a boolean", [](Record& r) { r["hands"][0]["done"] = 0; }},
      {"unknown result", [](Record& r) { r["hands"][0]["result"] = "won"; }},
      {"no hands while playing", [](Record& r) { r["hands"] = Record::array(); }},
      {"hands do not match the splits", [](Record& r) { r["split_count"] = 2; }},
      {"splits beyond the rules", [](Record& r) { r["split_count"] = 9; }},
      {"dealer without a hole card", [](Record& r) { r["dealer"].erase(1); }},
      {"current hand already done", [](Record& r) { r["hands"][0]["done"] = true; }},
      {"settled hand while playing", [](Record& r) { r["hands"][0]["result"] = "win"; }},
      {"settled without results", [](Record& r) { r["state"] = "settled"; }},
      {"rules missing a key", [](Record& r) { r["rules"].erase("decks"); }},
      {"rules out of range", [](Record& r) { r["rules"]["cut"] = 5; }},
      {"rules not a record", [](Record& r) { r["rules"] = "standard"; }},
  };
  ASSERT_TRUE(Blackjack::from_dict(split_round()).has_value());
  for (const Case& c : cases) {
    Record damaged = split_round();
    c.change(damaged);
    EXPECT_FALSE(Blackjack::from_dict(damaged).has_value()) << c.what;
  }
}

TEST(BlackjackRecord, ARoundSavedWithAnEmptyShoeStillFinishes) {
  // Only an edited save can hold an open round with no cards left; it must
  // play out with valid cards instead of reading past the end.
  Record saved = deal(10, {"2c", "9d", "3h", "7s"}).to_dict();
  saved["shoe"] = Record::array();
  auto round = Blackjack::from_dict(saved);
  ASSERT_TRUE(round.has_value());
  ASSERT_TRUE(round->act("hit"));
  ASSERT_TRUE(round->act("stand"));
  EXPECT_EQ(round->state(), BlackjackState::settled);
  for (int c : round->hands()[0].cards) EXPECT_TRUE(Deck::valid(c));
  for (int c : round->dealer()) EXPECT_TRUE(Deck::valid(c));
}
