// Where the yard's plates and buttons lead, and what they leave behind for
// the screen they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "base/text.h"
#include "core/common/game_info.h"
#include "device/navigator.h"
#include "services/data_files.h"
#include "ui/odds_board.h"
#include "ui/yard_screen.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

const char* const SLOTS = "SLOTS   ·   RUST BUCKET   ·   bet 5–25";
const char* const FREE_BOX = "FREE BOX   ·   one a day, on the house   ·   free";

// A fresh player's yard, with stand-ins for the `scenes` this build lacks.
struct Visit {
  explicit Visit(std::initializer_list<const char*> scenes) {
    EXPECT_TRUE(h.ok()) << h.error();
    for (const char* scene : scenes) stand_in(h, scene);
    EXPECT_TRUE(h.open("Yard"));
  }
  TempFolder folder;
  Harness h{folder.path()};
};

TEST(YardNavigation, ADoorRecordsItsPickWithATickAndOpensItsGame) {
  Visit v({"Slots"});
  const int64_t pulses = v.h.vibrator().pulses();
  ASSERT_TRUE(v.h.tap_text(SLOTS));
  const Record pick = picked(v.h);
  EXPECT_EQ(pick.value("game", ""), "slots");
  EXPECT_EQ(pick.value("label", ""), "RUST BUCKET");
  EXPECT_EQ(pick["tier"]["bets"], (Record{5, 10, 25}));
  EXPECT_FALSE(pick.contains("at"));
  EXPECT_EQ(v.h.vibrator().pulses(), pulses + 1);
  v.h.advance(0.2);  // the fade
  EXPECT_EQ(current(v.h), "Slots");
  // The pick outlives the yard: the game screen reads it after the switch.
  EXPECT_EQ(picked(v.h).value("label", ""), "RUST BUCKET");
}

TEST(YardNavigation, ADoorWhoseGameIsNotBuiltYetSaysSoOnItsPlateAndStays) {
  // Every game of the shipped doors is built: a copy of the data adds an
  // open door for a game this build has no screen for.
  TempFolder data;
  std::filesystem::copy(data_files::folder(), data.path(),
                        std::filesystem::copy_options::recursive);
  Record unlocks = data.json("unlocks.json");
  unlocks[0]["doors"].push_back(
      Record{{"game", "roulette"}, {"label", "SPARE WHEEL"}, {"tier", {{"bets", {5, 10}}}}});
  data.write("unlocks.json", unlocks.dump());
  ASSERT_EQ(setenv("GLOMB_DATA", data.path().c_str(), 1), 0);
  struct Unset {
    ~Unset() { unsetenv("GLOMB_DATA"); }
  } unset;

  TempFolder folder;
  Harness h{folder.path()};
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("Yard"));
  Button* unbuilt = nullptr;
  for (Button* plate : plates(h)) {
    if (part(plate, "Title") == "ROULETTE") unbuilt = plate;
  }
  ASSERT_NE(unbuilt, nullptr) << "the added door has a plate";
  ASSERT_FALSE(unbuilt->disabled);
  ASSERT_TRUE(h.tap(unbuilt));
  h.advance(0.2);
  EXPECT_EQ(current(h), "Yard");
  EXPECT_EQ(part(unbuilt, "Stakes"), YardScreen::COMING_SOON);
  EXPECT_TRUE(picked(h).is_null());
}

TEST(YardNavigation, PickDoorWithoutOpeningRecordsTheDoorAndStaysInTheYard) {
  Visit v({"Blackjack"});
  auto* yard = dynamic_cast<YardScreen*>(v.h.find("Yard"));
  ASSERT_NE(yard, nullptr);
  const Record door = {
      {"game", "blackjack"}, {"label", "CHROME TABLE"}, {"tier", {{"min", 50}, {"max", 500}}}};
  yard->pick_door(door, false);
  v.h.advance(0.2);
  EXPECT_EQ(current(v.h), "Yard");
  EXPECT_EQ(picked(v.h), door);
  yard->pick_door(door);
  v.h.advance(0.2);
  EXPECT_EQ(current(v.h), "Blackjack");
}

TEST(YardNavigation, TheFreeBoxMarksTheNextSalvageVisitFreeOnlyWhenSalvageCanOpen) {
  {
    Visit v({"Salvage"});
    ASSERT_TRUE(v.h.tap_text(FREE_BOX));
    EXPECT_TRUE(record::bool_or(picked(v.h), GameInfo::DAILY_GIFT, false));
    v.h.advance(0.2);
    EXPECT_EQ(current(v.h), "Salvage");
  }
  {
    // A build without the salvage screen.
    Visit v({});
    v.h.app().registry().remove("Salvage");
    ASSERT_TRUE(v.h.tap_text(FREE_BOX));
    v.h.advance(0.2);
    EXPECT_EQ(current(v.h), "Yard");
    EXPECT_FALSE(record::bool_or(picked(v.h), GameInfo::DAILY_GIFT, false));
    EXPECT_EQ(part(v.h.find("FreeBox"), "Stakes"), YardScreen::COMING_SOON);
  }
}

TEST(YardNavigation, TheBarOpensItsOverlaysOverTheYardAndLeadsToTheMainMenu) {
  Visit v({});
  Node* yard = v.h.find("Yard");
  for (const char* button : {"LEDGER", "ODDS"}) {
    const char* overlay = std::string(button) == "LEDGER" ? "Ledger" : "OddsBoard";
    ASSERT_TRUE(v.h.tap_text(button)) << button;
    Node* shown = v.h.find(overlay);
    ASSERT_NE(shown, nullptr) << button;
    EXPECT_EQ(shown->parent(), yard) << button;
    // The back key closes it and leaves the yard as it was.
    v.h.back();
    v.h.advance(0.5);
    EXPECT_EQ(v.h.find(overlay), nullptr) << button;
    EXPECT_EQ(current(v.h), "Yard") << button;
  }
  // The yard's board puts no game first.
  ASSERT_TRUE(v.h.tap_text("ODDS"));
  auto* board = dynamic_cast<OddsBoard*>(v.h.find("OddsBoard"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->focus(), "");
  board->close();
  v.h.advance(0.1);

  ASSERT_TRUE(v.h.tap_text("MAIN MENU"));
  v.h.advance(0.2);
  EXPECT_EQ(current(v.h), "Main");
  EXPECT_NE(std::find(v.h.console().begin(), v.h.console().end(), "READY main_menu"),
            v.h.console().end());
}

TEST(YardNavigation, AHeldPlateTurnsItsWordsInkAndBackOnRelease) {
  Visit v({});
  Node* plate = v.h.find_text(SLOTS);
  ASSERT_NE(plate, nullptr);
  auto* title = dynamic_cast<Label*>(plate->find("Title"));
  auto* glyph = dynamic_cast<Label*>(plate->find("Glyph"));
  ASSERT_TRUE(title && glyph);
  const Color ink = v.h.art().color("ink"), sand = v.h.art().color("sand");
  EXPECT_EQ(title->color, sand);
  v.h.advance(Navigator::TAP_WAIT_SECS +
              Harness::FRAME_SECS);  // a new screen takes no press at once
  v.h.tree().layout();
  InputEvent e;
  e.pos = plate->global_rect().center();
  e.kind = InputEvent::Kind::press;
  v.h.tree().push_input(e);
  v.h.advance(Harness::FRAME_SECS);
  EXPECT_EQ(title->color, ink);
  EXPECT_EQ(glyph->color, ink);
  EXPECT_EQ(part(plate, "Stakes"), "bet 5–25");
  e.kind = InputEvent::Kind::release;
  v.h.tree().push_input(e);
  v.h.advance(Harness::FRAME_SECS);
  EXPECT_EQ(title->color, sand);
  EXPECT_EQ(glyph->color, sand);
}

}  // namespace
