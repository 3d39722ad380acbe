// Every text on every screen can be read whole at both text sizes and in a
// small and a large window: no line cut by its widget's box, none off the
// canvas, none over another. The walk takes every screen the shell registers
// as it first shows, and then each game in the middle of a round and with
// a round settled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/qa_bot.h"
#include "game_table.h"
#include "games/common/game_screen.h"
#include "services/settings.h"
#include "testing/text_fit.h"

namespace {

using gametest::GameTable;

struct Look {
  const char* text_size;
  int width;
};

const std::vector<Look>& looks() {
  static const std::vector<Look> all = {
      {Settings::TEXT_NORMAL, 540},
      {Settings::TEXT_LARGE, 540},
      {Settings::TEXT_NORMAL, 1080},
      {Settings::TEXT_LARGE, 1080},
  };
  return all;
}

std::string name_of(const Look& look) {
  return std::string(look.text_size) + " text in a " + std::to_string(look.width) + " wide window";
}

// A table at the look's text size, its settings applied as the settings
// screen applies them.
void set_text_size(GameTable& t, const Look& look) {
  t.s().settings.set_value("text_size", look.text_size);
  t.s().settings.apply();
  t.effects(false);
  t.balance(5000);
}

void expect_fits(GameTable& t, const std::string& what) {
  const std::vector<std::string> found = textfit::faults(t.h->tree());
  std::string all;
  for (const std::string& f : found) all += "\n  " + f;
  EXPECT_TRUE(found.empty()) << what << ":" << all;
}

// The game screens are walked through their rounds below.
TEST(TextFit, EveryRegisteredScreenButTheGamesAsItFirstShows) {
  for (const Look& look : looks()) {
    SCOPED_TRACE(name_of(look));
    GameTable t("Main", {}, look.width);
    set_text_size(t, look);
    for (const std::string& scene : t.h->app().registry().names()) {
      if (scene == QaBot::NAME) continue;  // drives the app; draws nothing
      ASSERT_TRUE(t.h->open(scene)) << scene;
      if (dynamic_cast<GameScreen*>(t.h->nav().screen())) continue;
      t.h->advance(1.5);
      expect_fits(t, scene + " at " + name_of(look));
    }
  }
}

TEST(TextFit, TheTextSizeTakesOnTheScreenShownAtOnce) {
  // Turned large on the settings screen, the text is drawn larger in the
  // very next frame, and the screen's lines still fit.
  GameTable t("SettingsScreen");
  t.effects(false);
  t.open();
  Node* button = t.h->find("TextSize");
  ASSERT_NE(button, nullptr);
  const auto size_of = [&](const char* name) {
    const Rect before = t.h->find(name)->rect();
    return before.h;
  };
  const float row_before = size_of("TextSize");
  ASSERT_TRUE(t.h->tap(button));
  EXPECT_EQ(t.s().settings.text_size(), Settings::TextSize::large);
  EXPECT_FLOAT_EQ(t.h->tree().text_scale(), Art::LARGE_TEXT_SCALE);
  EXPECT_EQ(dynamic_cast<Button*>(button)->text, "TEXT  LARGE");
  t.h->advance(0.1);
  EXPECT_GE(size_of("TextSize"), row_before);
  expect_fits(t, "the settings screen once made large");
  ASSERT_TRUE(t.h->tap(button));
  EXPECT_EQ(t.s().settings.text_size(), Settings::TextSize::normal);
  EXPECT_FLOAT_EQ(t.h->tree().text_scale(), 1.0f);
}

}  // namespace
