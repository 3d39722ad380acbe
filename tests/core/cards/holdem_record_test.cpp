/*
 * Saves tables to records and rebuilds them, checking that the copy holds the same state and plays
 * on the same. The first three tests start from one fixed table in mid-hand; the last uses a hand
 * that has already been settled. Whole numbers are turned into doubles before loading, so the
 * loader must take 120.0 where 120 was written. Two equally seeded generators then drive the
 * original and the copy, so a field lost on the way can show up as a different game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"

namespace {

Record config() {
  // rake_text is here so that RecordHoldsEveryField can look for it in the saved cfg.
  return Record{{"bb", 2},
                {"rake_pct", 0.05},
                {"rake_cap_bb", 3},
                {"rake_text", "five percent"},
                {"bots", Record::array({Record{{"name", "A"}}, Record{{"name", "B"}}})}};
}

// What the save document hands back: every number as a real.
Record as_reals(Record r) {
  // Walks nested lists and objects down to the single values. Each item is moved out, converted
  // and put back in its place, so the shape and the keys stay as they were.
  if (r.is_object() || r.is_array()) {
    for (auto& item : r) item = as_reals(std::move(item));
  } else if (r.is_number_integer()) {
    r = static_cast<double>(r.get<int64_t>());
  }
  // Booleans, strings and numbers that are already real come back untouched.
  return r;
}

// A four-seat table in the middle of the flop, with a bet to call.
Holdem mid_flop() {
  // Seat 1 has the button, so seats 2 and 3 post the blinds and seat 0 opens. Raise amounts are
  // the seat's total for the street: five actions bring everyone to 8, a pot of 32, and seat 2's
  // 20 makes it 52. That leaves stacks of 112, 72, 172 and 52, with seat 3 to act.
  Rng rng(5);
  Holdem t(config(), {120, 80, 200, 60});
  EXPECT_TRUE(t.start_hand(rng));
  EXPECT_TRUE(t.act(0, PokerAction::call));
  EXPECT_TRUE(t.act(1, PokerAction::raise, 8));
  EXPECT_TRUE(t.act(2, PokerAction::call));
  EXPECT_TRUE(t.act(3, PokerAction::call));
  EXPECT_TRUE(t.act(0, PokerAction::call));
  EXPECT_EQ(t.street(), Street::flop);
  EXPECT_TRUE(t.act(2, PokerAction::raise, 20));
  return t;
}

// Plays the table to the end of the hand with four seeded bots.
void finish(Holdem& t, Rng& rng) {
  const BotProfile bot{0.6, 0.2};
  while (t.street() != Street::showdown) {
    const int seat = t.to_act();
    const auto [name, amount] = PokerBot::decide(t, seat, bot, rng);
    // The fallbacks can be tried one after another on the same table because a refused act leaves
    // it unchanged.
    if (!t.act(seat, name, amount) && !t.act(seat, PokerAction::check) &&
        !t.act(seat, PokerAction::call)) {
      // A fatal assertion returns from this helper only, which also ends the loop if even the fold
      // is refused.
      ASSERT_TRUE(t.act(seat, PokerAction::fold));
    }
  }
}

}  // namespace

TEST(HoldemRecord, SavedMidStreetPlaysOnIdentically) {
  Holdem original = mid_flop();
  // Goes through text as well as through reals, so the record has to survive being dumped and
  // parsed.
  const Record saved = as_reals(Record::parse(original.to_dict().dump()));
  auto restored = Holdem::from_dict(saved);
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->to_dict(), original.to_dict());
  EXPECT_EQ(restored->to_act(), original.to_act());
  EXPECT_EQ(restored->legal().to_record(), original.legal().to_record());

  // Same seed, separate generators: each game uses up its own draws, and the two stay in step only
  // while the bots see equal tables.
  Rng a(9), b(9);
  finish(original, a);
  finish(*restored, b);
  EXPECT_EQ(restored->to_dict(), original.to_dict());
  // And between hands: the next deal is the same too.
  auto between = Holdem::from_dict(as_reals(original.to_dict()));
  ASSERT_TRUE(between.has_value());
  // The generators carry on from the finished hand, so this deal also differs if one game took
  // more draws than the other.
  ASSERT_TRUE(original.start_hand(a));
  ASSERT_TRUE(between->start_hand(b));
  EXPECT_EQ(between->to_dict(), original.to_dict());
}

TEST(HoldemRecord, RecordHoldsEveryField) {
  const Record r = mid_flop().to_dict();
  // The comparison below is between vectors, so the order of the keys counts too, not just which
  // ones are present.
  const std::vector<std::string> keys = {"cfg",        "bb",     "stacks", "holes",  "board",
                                         "deck",       "street", "to_act", "button", "bets",
                                         "contrib",    "acted",  "folded", "allin",  "current_bet",
                                         "last_raise", "pot",    "result", "active"};
  std::vector<std::string> got;
  for (const auto& [key, value] : r.items()) got.push_back(key);
  EXPECT_EQ(got, keys);
  EXPECT_EQ(r["street"], "flop");
  // Before the hand is settled the result is written as an empty object, not left out.
  EXPECT_EQ(r["result"], Record::object());
  EXPECT_EQ(r["cfg"]["rake_text"], "five percent");  // carried along unread
}

TEST(HoldemRecord, DamagedRecordsAreRefused) {
  const Record good = mid_flop().to_dict();
  // The undamaged record must load, or the refusals below would prove nothing about the damage.
  ASSERT_TRUE(Holdem::from_dict(good).has_value());
  // Each entry spoils one rule of the loader. For example the pot is 52 and must equal what the
  // seats put in, so 53 is refused; and on the flop two more board cards are due, so a deck of one
  // is too short.
  const std::pair<const char*, std::function<void(Record&)>> damage[] = {
      {"not an object", [](Record& r) { r = Record::array(); }},
      {"no cfg", [](Record& r) { r.erase("cfg"); }},
      {"stacks not a list", [](Record& r) { r["stacks"] = 5; }},
      {"bets one short", [](Record& r) { r["bets"].erase(r["bets"].size() - 1); }},
      {"folded one long", [](Record& r) { r["folded"].push_back(false); }},
      {"holes one short", [](Record& r) { r["holes"].erase(0); }},
      {"seat to act out of range", [](Record& r) { r["to_act"] = 4; }},
      {"no seat to act mid-street", [](Record& r) { r["to_act"] = -1; }},
      {"a folded seat to act", [](Record& r) { r["folded"][r["to_act"].get<size_t>()] = true; }},
      {"negative stack", [](Record& r) { r["stacks"][1] = -5; }},
      {"fractional stack", [](Record& r) { r["stacks"][1] = 2.5; }},
      {"stack as text", [](Record& r) { r["stacks"][1] = "80"; }},
      {"absurd stack", [](Record& r) { r["stacks"][1] = 1e18; }},
      {"unknown street", [](Record& r) { r["street"] = "turnip"; }},
      {"street as a number", [](Record& r) { r["street"] = 1; }},
      {"acted holds a number", [](Record& r) { r["acted"][0] = 1; }},
      {"active as text", [](Record& r) { r["active"] = "yes"; }},
      {"bb of zero", [](Record& r) { r["bb"] = 0; }},
      {"pot that does not add up", [](Record& r) { r["pot"] = r["pot"].get<int64_t>() + 1; }},
      {"bet above contribution", [](Record& r) { r["bets"][0] = 1000; }},
      {"three hole cards", [](Record& r) { r["holes"][0].push_back(7); }},
      {"no such card", [](Record& r) { r["board"][0] = 60; }},
      {"one card in two hands", [](Record& r) { r["holes"][1][0] = r["holes"][0][0]; }},
      {"a hole card still in the deck", [](Record& r) { r["deck"][0] = r["holes"][2][1]; }},
      {"a board card twice", [](Record& r) { r["board"][1] = r["board"][0]; }},
      {"board of the wrong street", [](Record& r) { r["board"].erase(0); }},
      {"deck too short to finish", [](Record& r) { r["deck"] = Record::array({1}); }},
      {"result paid too short",
       [](Record& r) {
         // One paid entry, where a four-seat table needs four.
         r["result"] = {{"winners", {0}}, {"paid", {1}}, {"rake", 0}};
       }},
      {"result not an object", [](Record& r) { r["result"] = Record::array(); }},
      {"last_raise of zero", [](Record& r) { r["last_raise"] = 0; }},
  };
  for (const auto& [what, change] : damage) {
    // A fresh copy each time, so that damage from one entry does not carry over into the next.
    Record r = good;
    change(r);
    EXPECT_FALSE(Holdem::from_dict(r).has_value()) << what;
  }
}

TEST(HoldemRecord, ShowdownRecordKeepsItsResult) {
  Rng rng(3);
  Holdem t(config(), {100, 100});
  ASSERT_TRUE(t.start_hand(rng));
  ASSERT_TRUE(t.act(0, PokerAction::fold));
  const Record r = t.to_dict();
  EXPECT_EQ(r["result"]["winners"], Record::array({1}));
  auto back = Holdem::from_dict(as_reals(r));
  ASSERT_TRUE(back.has_value());
  ASSERT_TRUE(back->result().has_value());
  // Seat 0 folds its small blind of 1. Only 1 of seat 1's 2 chips was matched, so the pot it is
  // paid is 1 + 1 = 2.
  EXPECT_EQ(back->result()->paid, (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(back->to_dict(), r);
  Record pending = r;
  // A settled hand must have an empty pot.
  pending["pot"] = 3;  // chips left in the middle after the payout
  EXPECT_FALSE(Holdem::from_dict(pending).has_value());
}
