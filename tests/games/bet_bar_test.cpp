#include "games/common/bet_bar.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/progression/workshop.h"
#include "device/art.h"
#include "kit/panel.h"
#include "testing/widget_host.h"

namespace {

const std::string TIER_KEY = std::string(BetBar::MEMORY_KEY) + "_tier";

Record tier(int64_t min, int64_t max, std::vector<int64_t> chips = {5, 10, 25}) {
  return Record{{"min", min}, {"max", max}, {"chips", chips}};
}

class BetBarTest : public WidgetHost {
 protected:
  // A bar at the bottom of the screen, set up for the door `label`.
  BetBar& open(int64_t balance, const Record& t, const std::string& label = "LOW") {
    services.bank.reset(balance);
    bar = &screen->add<BetBar>(globals);
    bar->set_rect({60, 1100, 960, 700});
    bar->setup(t, "DEAL", label);
    listen = bar->confirmed.connect([this](int64_t bet) { confirmed.push_back(bet); });
    h.advance(0);
    return *bar;
  }
  void remember(int64_t bet, const std::string& label) {
    services.settings.set_value(BetBar::MEMORY_KEY, bet);
    services.settings.set_value(TIER_KEY, label);
  }
  Button& button(const std::string& name) {
    Node* n = h.find(name);
    EXPECT_NE(n, nullptr) << name;
    return *static_cast<Button*>(n);
  }
  std::string readout() { return static_cast<Label*>(h.find("BetReadout"))->text; }

  BetBar* bar = nullptr;
  std::vector<int64_t> confirmed;
  Connection listen;
};

TEST_F(BetBarTest, StartingBetComesFromTheSameDoorClampedToLimitsAndBalance) {
  struct Case {
    const char* what;
    std::optional<std::pair<int64_t, std::string>> remembered;
    bool only_bet_key;  // the label key missing from the file
    int64_t balance;
    std::string label;
    int64_t expected;
  };
  const Case cases[] = {
      {"nothing remembered", std::nullopt, false, 1000, "LOW", 5},
      {"same door", std::pair<int64_t, std::string>{40, "LOW"}, false, 1000, "LOW", 40},
      {"same door, balance short", std::pair<int64_t, std::string>{40, "LOW"}, false, 30, "LOW",
       30},
      {"another door", std::pair<int64_t, std::string>{40, "LOW"}, false, 1000, "HIGH", 5},
      {"above the tier", std::pair<int64_t, std::string>{80, "LOW"}, false, 1000, "LOW", 50},
      {"below the tier", std::pair<int64_t, std::string>{2, "LOW"}, false, 1000, "LOW", 5},
      // The label key's default "" equals an empty label, but a default is not a memory.
      {"label never stored", std::pair<int64_t, std::string>{40, ""}, true, 1000, "", 5},
      {"balance below the minimum", std::pair<int64_t, std::string>{40, "LOW"}, false, 3, "LOW", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder fresh;
    Services s{fresh.path(), {}};
    s.start();
    Globals g = globals_with(s, args);
    if (c.remembered) {
      s.settings.set_value(BetBar::MEMORY_KEY, c.remembered->first);
      if (!c.only_bet_key) s.settings.set_value(TIER_KEY, c.remembered->second);
    }
    s.bank.reset(c.balance);
    BetBar& b = screen->add<BetBar>(g);
    b.setup(tier(5, 50), "DEAL", c.label);
    h.advance(0);
    EXPECT_EQ(b.bet(), c.expected);
    const Label* shown = static_cast<const Label*>(b.find("BetReadout"));
    EXPECT_EQ(shown->text, "BET  " + std::to_string(c.expected));
    EXPECT_EQ(static_cast<const Button*>(b.find("Confirm"))->text,
              "DEAL  " + std::to_string(c.expected));
    b.queue_free();
    h.advance(0);
  }
}

TEST_F(BetBarTest, RowsShowTheLimitsAndOneChipPerValueThenClear) {
  open(1000, tier(10, 200, {10, 50, 100}));
  EXPECT_EQ(static_cast<Label*>(h.find("BetLimits"))->text, "MIN 10   MAX 200");
  const Node* row = h.find("ChipRow");
  ASSERT_NE(row, nullptr);
  std::vector<std::string> texts;
  for (Node* n : row->draw_order()) texts.push_back(static_cast<Button*>(n)->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "50", "100", "CLR"}));
  for (const char* chip : {"Chip10", "Chip50", "Chip100"}) {
    EXPECT_GE(button(chip).size().x, 190);
    EXPECT_GE(button(chip).size().y, 140);
  }
}

TEST_F(BetBarTest, BelowTheMinimumNothingCanBeBetAndClearKeepsTheMinimum) {
  open(3, tier(5, 50));
  EXPECT_EQ(bar->bet(), 5);
  for (const char* name : {"Chip5", "Chip10", "Chip25", "Confirm"}) {
    EXPECT_TRUE(button(name).disabled) << name;
  }
  EXPECT_TRUE(h.tap(&button("Clear")));
  EXPECT_EQ(bar->bet(), 5);
  EXPECT_EQ(readout(), "BET  5");
  h.tap(&button("Chip5"));
  h.tap(&button("Confirm"));
  EXPECT_EQ(bar->bet(), 5);
  EXPECT_TRUE(confirmed.empty());
  EXPECT_FALSE(services.settings.has_value(BetBar::MEMORY_KEY));
}

TEST_F(BetBarTest, ChipsThatWouldPassTheMaximumAreDisabledAndIgnored) {
  remember(45, "LOW");
  open(100, tier(5, 50));
  ASSERT_EQ(bar->bet(), 45);
  EXPECT_TRUE(button("Chip10").disabled);
  EXPECT_TRUE(button("Chip25").disabled);
  EXPECT_FALSE(button("Chip5").disabled);
  const int64_t pulses = h.vibrator().pulses();
  h.tap(&button("Chip10"));
  h.tap(&button("Chip25"));
  EXPECT_EQ(bar->bet(), 45);
  EXPECT_EQ(h.vibrator().pulses(), pulses);  // a refused chip gives no pulse
  h.tap(&button("Chip5"));
  EXPECT_EQ(bar->bet(), 50);
  EXPECT_EQ(readout(), "BET  50");
  EXPECT_EQ(button("Confirm").text, "DEAL  50");
  EXPECT_EQ(h.vibrator().pulses(), pulses + 1);
  EXPECT_TRUE(button("Chip5").disabled);
}

TEST_F(BetBarTest, AChipAtTheTopOfTheRangeIsDisabledInsteadOfOverflowing) {
  // A tier read back from a damaged saved round may carry any whole number.
  constexpr int64_t TOP = std::numeric_limits<int64_t>::max();
  open(1000, tier(5, TOP, {5, TOP}));
  Button& huge = button("Chip" + std::to_string(TOP));
  EXPECT_TRUE(huge.disabled);
  h.tap(&huge);
  EXPECT_EQ(bar->bet(), 5);
  h.tap(&button("Chip5"));
  EXPECT_EQ(bar->bet(), 10);
}

TEST_F(BetBarTest, ChipsStopAtTheBalanceAndClearGoesBackToTheMinimum) {
  open(32, tier(5, 50));
  h.tap(&button("Chip25"));
  EXPECT_EQ(bar->bet(), 30);
  EXPECT_TRUE(button("Chip5").disabled);  // 35 is more than the balance
  h.tap(&button("Clear"));
  EXPECT_EQ(bar->bet(), 5);
  EXPECT_FALSE(button("Chip25").disabled);
}

TEST_F(BetBarTest, ConfirmingStoresBetAndLabelEvenWhenUnchanged) {
  remember(15, "LOW");
  open(1000, tier(5, 50));
  // Remove the file: confirming the same bet at the same door must write it again.
  services.settings.finish();
  std::filesystem::remove(services.settings.path);
  h.tap(&button("Confirm"));
  EXPECT_EQ(confirmed, (std::vector<int64_t>{15}));
  services.settings.finish();  // the write runs on the writer thread
  Settings reread(services.settings.path);
  EXPECT_EQ(reread.get_value(BetBar::MEMORY_KEY), 15);
  EXPECT_EQ(reread.get_value(TIER_KEY), "LOW");
  EXPECT_EQ(services.bank.glomb(), 1000);  // the bar takes nothing itself
}

TEST_F(BetBarTest, ConfirmRefusesABetTheBalanceNoLongerCovers) {
  remember(40, "LOW");
  open(100, tier(5, 50));
  ASSERT_TRUE(services.bank.take(80));  // the bar does not follow the bank by itself
  h.tap(&button("Confirm"));
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(services.settings.get_value(BetBar::MEMORY_KEY), 40);
}

TEST_F(BetBarTest, ATappedChipFliesToTheReadoutWithEffectsOn) {
  open(1000, tier(5, 50));
  Button& chip = button("Chip10");
  h.tap(&chip);
  ASSERT_EQ(bar->bet(), 15);
  EXPECT_EQ(chip.state(), ButtonState::pressed);
  auto* flyer = static_cast<Panel*>(h.find("FlyingChip"));
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(flyer->size(), (Vec2{BetBar::FLYER_SIZE, BetBar::FLYER_SIZE}));
  const Look& style = Workshop::chip_style("plain");
  EXPECT_EQ(flyer->fill, h.art().color(style.fill));
  EXPECT_EQ(flyer->border, h.art().color(style.border));
  EXPECT_FLOAT_EQ(flyer->border_width, 4);

  h.advance(0.12);  // pressed colours for 0.1 s only
  EXPECT_NE(chip.state(), ButtonState::pressed);
  ASSERT_NE(h.find("FlyingChip"), nullptr);
  // Near the end it sits over the read-out, shrunk.
  const Vec2 target = h.find("BetReadout")->global_rect().center();
  const Vec2 at = flyer->global_rect().center();
  EXPECT_NEAR(at.x, target.x, 40);
  EXPECT_NEAR(at.y, target.y, 40);
  EXPECT_LT(flyer->scale.x, 0.8f);
  h.advance(0.1);
  EXPECT_EQ(h.find("FlyingChip"), nullptr);
}

TEST_F(BetBarTest, WithEffectsOffAChipAddsWithoutAnimation) {
  app().settings.set_value("effects", false);
  open(1000, tier(5, 50));
  h.tap(&button("Chip25"));
  EXPECT_EQ(bar->bet(), 30);
  EXPECT_EQ(h.find("FlyingChip"), nullptr);
  EXPECT_NE(button("Chip25").state(), ButtonState::pressed);
}

TEST_F(BetBarTest, ChipsWearTheChipStyleInUse) {
  services.bank.reset(100000);
  ASSERT_TRUE(Workshop::buy_look(services, LookKind::chips, "oxide").ok);
  open(20, tier(5, 50));
  const Look& oxide = Workshop::chip_style("oxide");
  const Button& live = button("Chip5");
  const Button& off = button("Chip25");  // 30 is more than the balance
  ASSERT_TRUE(off.disabled);
  const auto idle = static_cast<int>(ButtonState::idle);
  const auto pressed = static_cast<int>(ButtonState::pressed);
  const auto disabled = static_cast<int>(ButtonState::disabled);
  EXPECT_EQ(live.frames[idle].face, h.art().color(oxide.fill));
  EXPECT_EQ(live.frames[idle].border, h.art().color(oxide.border));
  EXPECT_FLOAT_EQ(live.frames[idle].border_width, 6);
  EXPECT_EQ(live.text_colors[idle], h.art().color(oxide.fg));
  EXPECT_EQ(live.frames[pressed].face, h.art().color(oxide.press));
  EXPECT_EQ(live.text_colors[pressed], h.art().color("ink"));
  EXPECT_EQ(off.frames[disabled].face, h.art().color("bg"));
  EXPECT_EQ(off.frames[disabled].border, h.art().alpha("sand", 0.3f));
  EXPECT_EQ(off.text_colors[disabled], h.art().alpha("sand", 0.35f));
}

TEST_F(BetBarTest, TheChipRowIsMirroredForTheLeftHand) {
  app().settings.set_value("left_hand", true);
  open(1000, tier(5, 50));
  EXPECT_GT(button("Chip5").global_rect().x, button("Chip25").global_rect().x);
  EXPECT_LT(button("Clear").global_rect().x, button("Chip25").global_rect().x);
}

TEST(BetTier, DamagedTierRecordsFallBackKeyByKey) {
  const BetTier empty = BetTier::from_record(Record::object());
  EXPECT_EQ(empty.min, 5);
  EXPECT_EQ(empty.max, 50);
  EXPECT_EQ(empty.chips, (std::vector<int64_t>{5, 10, 25}));
  const BetTier odd = BetTier::from_record(
      Record{{"min", 100}, {"max", 20}, {"chips", Record::array({0, "x", 25.0, -5, 50})}});
  EXPECT_EQ(odd.min, 100);
  EXPECT_EQ(odd.max, 100);  // never below the minimum
  EXPECT_EQ(odd.chips, (std::vector<int64_t>{25, 50}));
  EXPECT_EQ(BetTier::from_record(Record("not a tier")).max, 50);
}

}  // namespace
