#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/catalog/games.h"
#include "core/progression/ledger.h"
#include "core/progression/ledger_chart.h"
#include "core/progression/odds.h"
#include "kit/label.h"
#include "testing/stand_ins.h"
#include "testing/temp_folder.h"
#include "ui/chart_view.h"
#include "ui/luck_text.h"
#include "ui/odds_board.h"

namespace {

class LedgerOddsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    add_stand_ins(h);
  }
  Label* label(Node* n) { return dynamic_cast<Label*>(n); }
  // The texts of a ledger row's five cells.
  std::vector<std::string> cells(std::string_view row) {
    std::vector<std::string> out;
    if (Node* r = h.find(row))
      for (const auto& c : r->children()) out.push_back(label(c.get())->text);
    return out;
  }
  Color cell_colour(std::string_view row, size_t i) {
    return label(h.find(row)->children().at(i).get())->color;
  }
  // Names of the ledger table's rows, in order.
  std::vector<std::string> row_names() {
    std::vector<std::string> out;
    for (const auto& c : h.find("Table")->children()) out.push_back(c->name);
    return out;
  }
  std::vector<std::string> board_order() {
    std::vector<std::string> out;
    for (const auto& c : h.find("List")->children()) out.push_back(c->name);
    return out;
  }
  Label* entry_part(const std::string& game, std::string_view part) {
    Node* entry = h.find("Odds_" + game);
    return entry ? label(entry->find(part)) : nullptr;
  }
  Color colour(std::string_view name) { return h.art().color(name); }

  TempFolder folder;
  Harness h{folder.path()};
};

using Row = std::vector<std::string>;

TEST_F(LedgerOddsTest, AFreshLedgerShowsTheFourFixedGamesAtZero) {
  ASSERT_TRUE(h.open("Ledger"));
  EXPECT_EQ(row_names(), (std::vector<std::string>{"Header", "Row_blackjack", "Row_poker",
                                                   "Row_slots", "Row_salvage", "Rule", "Row_all"}));
  EXPECT_EQ(cells("Header"), (Row{"GAME", "HANDS", "IN", "OUT", "NET"}));
  EXPECT_EQ(cells("Row_poker"), (Row{"POKER", "0", "0", "0", "+0"}));
  EXPECT_EQ(cells("Row_all"), (Row{"ALL", "0", "0", "0", "+0"}));
  EXPECT_EQ(cell_colour("Row_all", 4), colour("sand"));

  Label* vs = label(h.find("VsHouse"));
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->text, "YOU VS THE HOUSE   +0");
  EXPECT_EQ(vs->color, colour("sand"));
  EXPECT_EQ(h.find("LuckNote"), nullptr);
  EXPECT_EQ(h.find("PlayCost"), nullptr);  // no choices made yet
  EXPECT_EQ(label(h.find("BankNote"))->text, "bank 1000   ·   best ever 1000");
  EXPECT_EQ(label(h.find("Promise"))->text,
            "no ads. no buying. every game's odds are on the ODDS board in the Yard.");
}

TEST_F(LedgerOddsTest, PlayedGamesFollowTheFixedRowsAndAddUpInTheTotal) {
  Services& s = h.services();
  // Blackjack lost 7 less than its return predicts on 10000 staked.
  const int64_t fair = std::llround(10000 * Odds::rtp(s, "blackjack"));
  Ledger::add(s.save, "dice", 3, 50, 30);
  Ledger::add(s.save, "blackjack", 40, 10000, fair - 7);
  Ledger::add(s.save, "wheel", 2, 10, 25);
  Ledger::add(s.save, "poker", 5, 100, 160);
  ASSERT_TRUE(h.open("Ledger"));

  EXPECT_EQ(row_names(),
            (std::vector<std::string>{"Header", "Row_blackjack", "Row_poker", "Row_slots",
                                      "Row_salvage", "Row_dice", "Row_wheel", "Rule", "Row_all"}));
  EXPECT_EQ(cells("Row_dice"), (Row{"DICE", "3", "50", "30", "-20"}));
  EXPECT_EQ(cell_colour("Row_dice", 4), colour("rust"));
  EXPECT_EQ(cell_colour("Row_dice", 3), colour("sand"));
  EXPECT_EQ(cells("Row_wheel"), (Row{"WHEEL", "2", "10", "25", "+15"}));

  const int64_t net = (fair - 7 - 10000) - 20 + 15 + 60;
  const Row total{"ALL", "50", "10160", std::to_string(fair - 7 + 30 + 25 + 160),
                  (net >= 0 ? "+" : "") + std::to_string(net)};
  EXPECT_EQ(cells("Row_all"), total);
  EXPECT_EQ(label(h.find("VsHouse"))->text, "YOU VS THE HOUSE   " + total[4]);
  EXPECT_EQ(label(h.find("VsHouse"))->color, colour(net < 0 ? "rust" : "sand"));

  // Dice and poker carry no luck; the wheel's is its own.
  const int64_t wheel_diff = 25 - std::llround(10 * Odds::rtp(s, "wheel"));
  const int64_t luck = -7 + wheel_diff;
  const std::string phrase = luck == 0  ? "right on the odds"
                             : luck > 0 ? std::to_string(luck) + " luckier than the odds"
                                        : std::to_string(-luck) + " unluckier than the odds";
  ASSERT_NE(h.find("LuckNote"), nullptr);
  EXPECT_EQ(label(h.find("LuckNote"))->text,
            "on the games with a fixed edge you ran " + phrase + ".");
  EXPECT_EQ(label(h.find("BankNote"))->text, "bank 1000   ·   best ever 1000");
}

TEST_F(LedgerOddsTest, TotalsOfAHandEditedLedgerStopAtTheTopOfTheRange) {
  // Figures at the edge of the range, as a save edited by hand can hold them:
  // the ALL row must stop at the top rather than wrap into a debt (or trap).
  constexpr int64_t TOP = std::numeric_limits<int64_t>::max();
  Record& ledger = h.services().save.data["ledger"];
  ledger["blackjack"] = Record{{"hands", TOP}, {"in", TOP - 5}, {"out", TOP}};
  ledger["dice"] = Record{{"hands", 3}, {"in", 10}, {"out", TOP}};
  ASSERT_TRUE(h.open("Ledger"));
  EXPECT_EQ(cells("Row_blackjack"), (Row{"BLACKJACK", std::to_string(TOP), std::to_string(TOP - 5),
                                         std::to_string(TOP), "+5"}));
  EXPECT_EQ(cells("Row_all"),
            (Row{"ALL", std::to_string(TOP), std::to_string(TOP), std::to_string(TOP), "+0"}));
}

TEST_F(LedgerOddsTest, TheLuckSentenceNeedsAGameWithAFixedReturn) {
  Services& s = h.services();
  Ledger::add(s.save, "poker", 2, 100, 40);
  Ledger::add(s.save, "salvage", 1, 0, 60);
  ASSERT_TRUE(h.open("Ledger"));
  EXPECT_EQ(h.find("LuckNote"), nullptr);
  EXPECT_EQ(label(h.find("VsHouse"))->text, "YOU VS THE HOUSE   +0");

  // Exactly on the odds still gets the sentence.
  Ledger::add(s.save, "blackjack", 1, 10000, std::llround(10000 * Odds::rtp(s, "blackjack")));
  ASSERT_TRUE(h.open("Ledger"));
  ASSERT_NE(h.find("LuckNote"), nullptr);
  EXPECT_EQ(label(h.find("LuckNote"))->text,
            "on the games with a fixed edge you ran right on the odds.");
}

TEST_F(LedgerOddsTest, FromTheYardTheBoardKeepsItsOrderAllInSand) {
  Ledger::add(h.services().save, "slots", 20, 200, 150);
  ASSERT_TRUE(h.open("OddsBoard"));
  const std::vector<std::string> games = {"blackjack", "slots", "wheel", "dice",
                                          "poker",     "claw",  "dozer", "salvage"};
  std::vector<std::string> expected;
  for (const std::string& g : games) expected.push_back("Odds_" + g);
  EXPECT_EQ(board_order(), expected);
  for (const std::string& g : games)
    EXPECT_EQ(entry_part(g, "Heading")->color, colour("sand")) << g;

  // Games without one return show no figure.
  for (const char* g : {"poker", "claw", "salvage"})
    EXPECT_EQ(entry_part(g, "Heading")->text, text::upper(g)) << g;
  EXPECT_TRUE(entry_part("slots", "Heading")->text.starts_with("SLOTS   pays back "));
  EXPECT_TRUE(entry_part("slots", "Heading")->text.ends_with("%"));

  Label* luck = entry_part("slots", "Luck");
  ASSERT_NE(luck, nullptr);
  const int64_t expect = std::llround(200 * Odds::rtp(h.services(), "slots"));
  EXPECT_TRUE(luck->text.starts_with("you bet 200, got back 150. the odds said about " +
                                     std::to_string(expect) + ": "))
      << luck->text;
  EXPECT_EQ(entry_part("wheel", "Luck"), nullptr) << "nothing staked, no luck line";
}

TEST_F(LedgerOddsTest, FromAGamesPauseMenuTheBoardPutsThatGameFirstInRust) {
  Ledger::add(h.services().save, "dice", 4, 40, 44);
  ASSERT_TRUE(h.open("Dice"));
  h.back();
  ASSERT_TRUE(h.tap(h.find("OddsButton")));
  auto* board = dynamic_cast<OddsBoard*>(h.find("OddsBoard"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->focus(), "dice");

  const std::vector<std::string> order = board_order();
  ASSERT_EQ(order.size(), Games::all().size());
  EXPECT_EQ(order[0], "Odds_dice");
  EXPECT_EQ(order[1], "Odds_blackjack");
  EXPECT_EQ(order[4], "Odds_poker") << "the others keep their order";
  EXPECT_EQ(entry_part("dice", "Heading")->color, colour("rust"));
  EXPECT_EQ(entry_part("dice", "Line")->color, colour("sand"));
  EXPECT_EQ(entry_part("blackjack", "Heading")->color, colour("sand"));
  EXPECT_EQ(entry_part("dice", "Luck"), nullptr) << "dice reports no luck";
}

}  // namespace

TEST_F(LedgerOddsTest, ThePlayCostOfBlackjackChoicesIsNoted) {
  Ledger::add(h.services().save, "blackjack", 2, 20, 10);
  Ledger::add_play_cost(h.services().save, "blackjack", 3.44);
  ASSERT_TRUE(h.open("Ledger"));
  Label* cost = label(h.find("PlayCost"));
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->text.rfind("PLAY COST 3.4: ", 0), 0u) << cost->text;
}

TEST_F(LedgerOddsTest, TheChartsStepFromAllGamesThroughEachGamePlayed) {
  Services& s = h.services();
  LedgerChart::add(s.save, "slots", 1, 10, 0, 0.95);
  LedgerChart::add(s.save, "slots", 1, 10, 30, 0.95);
  LedgerChart::add(s.save, "poker", 0, 100, 70, -1);
  ASSERT_TRUE(h.open("Ledger"));
  EXPECT_EQ(label(h.find("ChartTitle"))->text, "ALL GAMES");
  // All together: -10 + 20 - 30; the odds expect -0.5 twice and poker as it came.
  EXPECT_EQ(
      label(h.find("ChartNote"))->text.rfind("you -20 in 2 rounds  \u00b7  odds -31 \u00b1 ", 0),
      0u)
      << label(h.find("ChartNote"))->text;
  auto* view = dynamic_cast<ChartView*>(h.find("ChartView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->series().points.size(), 4u);  // the start and three rounds

  ASSERT_TRUE(h.tap(h.find("ChartNext")));
  EXPECT_EQ(label(h.find("ChartTitle"))->text, "SLOTS");
  EXPECT_EQ(view->series().points.back().net, 10);
  ASSERT_TRUE(h.tap(h.find("ChartNext")));
  EXPECT_EQ(label(h.find("ChartTitle"))->text, "POKER");
  EXPECT_EQ(label(h.find("ChartNote"))->text, "you -30 in 0 rounds  \u00b7  no stated return");
  ASSERT_TRUE(h.tap(h.find("ChartNext")));  // round again to all games
  EXPECT_EQ(label(h.find("ChartTitle"))->text, "ALL GAMES");
  ASSERT_TRUE(h.tap(h.find("ChartPrev")));
  EXPECT_EQ(label(h.find("ChartTitle"))->text, "POKER");
}
