// The yard's balance counts up from the figure the last visit showed.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/text.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

struct Visit {
  Visit() { EXPECT_TRUE(h.ok()) << h.error(); }
  std::string balance() {
    auto* l = dynamic_cast<Label*>(h.find("Balance"));
    return l ? l->text : "";
  }
  int64_t stored() { return h.services().settings.whole("last_shown_bank"); }
  // The figure on the label, read back from its text ("GLOMB 1,234" -> 1234).
  int64_t figure() {
    std::string digits;
    for (char c : balance()) {
      if ((c >= '0' && c <= '9') || c == '-') digits += c;
    }
    return digits.empty() ? INT64_MIN : std::stoll(digits);
  }
  // Whether the figure lies strictly on the way from `from` to `to`.
  bool on_the_way(int64_t from, int64_t to) {
    const int64_t f = figure();
    return from < to ? (f > from && f < to) : (f < from && f > to);
  }

  TempFolder folder;
  Harness h{folder.path()};
};

TEST(YardBalance, CountsUpFromTheLastFigureShownAndStoresTheNewOne) {
  Visit v;
  v.h.services().bank.reset(500);
  v.h.services().settings.set_value("last_shown_bank", 500);
  ASSERT_TRUE(v.h.open("Yard"));
  EXPECT_EQ(v.balance(), "GLOMB 500");
  EXPECT_EQ(v.stored(), 500);

  // Away and back with more: 500 runs to 650 in 0.3 s.
  v.h.services().bank.give(150);
  ASSERT_TRUE(v.h.open("Yard"));  // one frame of the count has run
  EXPECT_TRUE(v.on_the_way(500, 560)) << v.balance();
  EXPECT_EQ(v.stored(), 650);
  v.h.advance(0.13);
  EXPECT_TRUE(v.on_the_way(560, 650)) << v.balance();
  v.h.advance(0.2);
  EXPECT_EQ(v.balance(), "GLOMB 650");
  // The figure reaches the settings file, not just memory.
  EXPECT_NE(v.folder.read("settings.cfg").find("650"), std::string::npos);
}

TEST(YardBalance, CountsEitherWayFromAnyFigureAndLandsExactly) {
  struct Case {
    const char* what;
    int64_t last_shown;
    int64_t balance;
  };
  const Case cases[] = {
      {"never shown counts from the default -1", -1, 1000},
      {"a drop counts down", 2000, 40},
      {"a large balance lands on its exact figure", 0, 987'654'321'987},
      {"a gap wider than the range of whole numbers", INT64_MIN + 1, INT64_MAX},
  };
  for (const Case& c : cases) {
    Visit v;
    v.h.services().bank.reset(c.balance);
    if (c.last_shown != -1) v.h.services().settings.set_value("last_shown_bank", c.last_shown);
    ASSERT_TRUE(v.h.open("Yard")) << c.what;
    v.h.advance(0.1);
    EXPECT_TRUE(v.on_the_way(c.last_shown, c.balance)) << c.what << ": " << v.balance();
    v.h.advance(0.25);
    EXPECT_EQ(v.balance(), "GLOMB " + text::num(c.balance)) << c.what;
  }
}

TEST(YardBalance, ShowsTheBalanceAtOnceWhenThereIsNothingToCount) {
  struct Case {
    const char* what;
    int64_t last_shown;
    bool effects;
    int64_t balance;
  };
  const Case cases[] = {
      {"same figure", 1'234'567, true, 1'234'567},
      {"effects off", 500, false, 650},
  };
  for (const Case& c : cases) {
    Visit v;
    v.h.services().bank.reset(c.balance);
    v.h.services().settings.set_value("last_shown_bank", c.last_shown);
    v.h.services().settings.set_value("effects", c.effects);
    ASSERT_TRUE(v.h.open("Yard")) << c.what;
    EXPECT_EQ(v.balance(), "GLOMB " + text::num(c.balance)) << c.what;
    EXPECT_EQ(v.stored(), c.balance) << c.what;
  }
}

TEST(YardBalance, AFortuneTooWideForTheScreenIsSetSmallerToFit) {
  for (int64_t balance : {int64_t{1000}, int64_t{987'654'321'987}}) {
    Visit v;
    v.h.services().bank.reset(balance);
    v.h.services().settings.set_value("effects", false);
    ASSERT_TRUE(v.h.open("Yard"));
    auto* l = dynamic_cast<Label*>(v.h.find("Balance"));
    ASSERT_NE(l, nullptr);
    const float width = v.h.tree().metrics().width(l->font, l->font_size, l->text);
    EXPECT_LE(width, 1080 - 2 * 60) << balance;
    if (balance == 1000) {
      EXPECT_EQ(l->font_size, 110);  // a common balance keeps the full size
    }
  }
}

}  // namespace
