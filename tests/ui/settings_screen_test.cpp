#include "ui/settings_screen.h"

#include <gtest/gtest.h>

#include "core/progression/ledger.h"
#include "core/progression/workshop.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/label.h"
#include "services/fair_crypto.h"
#include "services/fairness.h"
#include "testing/stand_ins.h"
#include "testing/temp_folder.h"

namespace {

class SettingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    add_stand_ins(h);
  }
  // Opens the settings screen from the pause menu of a stand-in game.
  void open_from_pause_menu() {
    ASSERT_TRUE(h.open("Slots"));
    h.back();
    ASSERT_TRUE(h.tap_text("SETTINGS"));
    ASSERT_NE(h.find("SettingsScreen"), nullptr);
  }
  std::string text_of(std::string_view name) {
    auto* b = dynamic_cast<Button*>(h.find(name));
    return b ? b->text : "(missing)";
  }
  // The settings as a fresh start would read them from the file.
  Settings reread() { return Settings(h.services().settings.path); }

  TempFolder folder;
  Harness h{folder.path()};
};

TEST_F(SettingsScreenTest, EachToggleStoresTheOppositeValueInTheFile) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  for (const char* key : {"haptics", "effects", "left_hand", "fps30"}) {
    SCOPED_TRACE(key);
    const bool was = h.services().settings.flag(key);
    ASSERT_TRUE(h.tap(h.find(std::string("Toggle_") + key)));
    EXPECT_EQ(reread().flag(key), !was);
    EXPECT_TRUE(reread().has_value(key));
  }
}

TEST_F(SettingsScreenTest, ThirtyFpsCapsTheFrameRateAtOnce) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  ASSERT_EQ(h.app().clock().cap(), 60);
  ASSERT_TRUE(h.tap(h.find("Toggle_fps30")));
  EXPECT_EQ(h.app().clock().cap(), 30);
  ASSERT_TRUE(h.tap(h.find("Toggle_fps30")));
  EXPECT_EQ(h.app().clock().cap(), 60);
}

TEST_F(SettingsScreenTest, TheHapticsToggleFollowsItsNewValue) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  const int64_t pulses = h.vibrator().pulses();
  ASSERT_TRUE(h.tap(h.find("Toggle_haptics")));  // off: its own pulse is already silent
  EXPECT_EQ(h.vibrator().pulses(), pulses);
  ASSERT_TRUE(h.tap(h.find("Toggle_haptics")));  // on again
  EXPECT_EQ(h.vibrator().pulses(), pulses + 1);
}

TEST_F(SettingsScreenTest, TheCardsButtonCyclesTheOwnedBacks) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  EXPECT_EQ(text_of("Look_backs"), "CARDS  PLAIN");
  ASSERT_TRUE(h.tap(h.find("Look_backs")));
  EXPECT_EQ(text_of("Look_backs"), "CARDS  PLAIN") << "only the plain back is owned";

  h.services().bank.give(1000);
  ASSERT_TRUE(Workshop::buy_look(h.services(), LookKind::backs, "rust").ok);
  ASSERT_TRUE(h.open("SettingsScreen"));
  EXPECT_EQ(text_of("Look_backs"), "CARDS  RUST");
  ASSERT_TRUE(h.tap(h.find("Look_backs")));
  EXPECT_EQ(text_of("Look_backs"), "CARDS  PLAIN");
  EXPECT_EQ(Workshop::current(h.services(), LookKind::backs), "plain");
  EXPECT_EQ(text_of("Look_chips"), "CHIPS  PLAIN");
}

TEST_F(SettingsScreenTest, OneTapArmsTheResetAndItLapsesAfterThreeSecondsWhilePaused) {
  open_from_pause_menu();
  h.services().bank.give(500);
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  EXPECT_EQ(text_of("ResetSave"), "TAP TO WIPE");
  h.advance(2.5);
  EXPECT_EQ(text_of("ResetSave"), "TAP TO WIPE");
  h.advance(0.6);
  EXPECT_EQ(text_of("ResetSave"), "RESET SAVE") << "the timer runs while the game is paused";
  EXPECT_EQ(h.services().bank.glomb(), 1500);

  // A tap after the lapse only arms again.
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  EXPECT_EQ(text_of("ResetSave"), "TAP TO WIPE");
  EXPECT_EQ(h.services().bank.glomb(), 1500);
}

TEST_F(SettingsScreenTest, TwoTapsThreeAndAHalfSecondsApartOnlyArmTwice) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  h.services().bank.give(500);
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  h.advance(3.5);
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  EXPECT_EQ(text_of("ResetSave"), "TAP TO WIPE");
  h.advance(0.5);
  EXPECT_EQ(h.nav().screen()->name, "OverlayHost");
  EXPECT_EQ(h.services().bank.glomb(), 1500);
}

TEST_F(SettingsScreenTest, ASecondTapWithinThreeSecondsWipesTheSaveButNotThePreferences) {
  Services& s = h.services();
  s.bank.give(750);
  Ledger::add(s.save, "slots", 3, 30, 12);
  s.settings.set_value("left_hand", true);
  s.settings.set_value("effects", false);
  s.settings.set_value("last_bet_dice", 5);
  open_from_pause_menu();

  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  h.advance(2.8);
  ASSERT_TRUE(h.tap_text("TAP TO WIPE"));
  h.advance(0.1);

  ASSERT_NE(h.nav().screen(), nullptr);
  EXPECT_EQ(h.nav().screen()->name, "Main");
  EXPECT_FALSE(h.tree().paused()) << "the wipe leaves the game unpaused";

  Record on_disk = folder.json(s.save.path.filename().string());
  const Record fresh = s.save.defaults();
  on_disk.erase(Fairness::KEY);  // the committed seeds go on (below)
  EXPECT_EQ(on_disk, fresh);
  EXPECT_EQ(s.bank.glomb(), fresh["glomb"].get<int64_t>());

  const Settings kept = reread();
  EXPECT_EQ(kept.whole("last_shown_bank"), fresh["glomb"].get<int64_t>());
  EXPECT_TRUE(kept.flag("left_hand"));
  EXPECT_FALSE(kept.flag("effects"));
  EXPECT_EQ(kept.whole("last_bet_dice"), 5);
}

TEST_F(SettingsScreenTest, TheWipeCountsOnlyASecondTapMadeAfterTheArmedTextCouldBeRead) {
  // (gap, wiped): a thumb's quick double tap arms only; a deliberate second
  // tap, once "TAP TO WIPE" has shown for half a second, wipes.
  const std::pair<double, bool> cases[] = {{0.06, false}, {0.08, false}, {0.25, false},
                                           {0.4, false},  {0.6, true},   {2.8, true}};
  for (const auto& [gap, wiped] : cases) {
    SCOPED_TRACE(gap);
    TempFolder own;
    Harness app{own.path()};
    ASSERT_TRUE(app.ok()) << app.error();
    add_stand_ins(app);
    app.services().bank.reset(50757);
    ASSERT_TRUE(app.open("Slots"));
    app.back();
    ASSERT_TRUE(app.tap_text("SETTINGS"));
    ASSERT_TRUE(app.double_tap_text("RESET SAVE", gap));
    app.advance(0.2);
    const int64_t fresh = app.services().save.defaults()["glomb"].get<int64_t>();
    EXPECT_EQ(app.services().bank.glomb(), wiped ? fresh : 50757);
    auto* reset = dynamic_cast<Button*>(app.find("ResetSave"));
    if (!wiped) {
      ASSERT_NE(reset, nullptr);
      EXPECT_EQ(reset->text, "TAP TO WIPE") << "armed, and readable";
    }
  }
}

TEST_F(SettingsScreenTest, ReopeningStartsUnarmed) {
  open_from_pause_menu();
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  h.back();
  ASSERT_TRUE(h.tap_text("SETTINGS"));
  EXPECT_EQ(text_of("ResetSave"), "RESET SAVE");
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  EXPECT_EQ(text_of("ResetSave"), "TAP TO WIPE") << "a first tap arms, it does not wipe";
  EXPECT_NE(h.find("SettingsScreen"), nullptr);
}

TEST_F(SettingsScreenTest, BackButtonAndBackKeyCloseTheScreen) {
  ASSERT_TRUE(h.open("SettingsScreen"));
  ASSERT_TRUE(h.tap_text("BACK"));
  EXPECT_EQ(h.find("SettingsScreen"), nullptr);
  ASSERT_TRUE(h.open("SettingsScreen"));
  h.back();
  EXPECT_EQ(h.find("SettingsScreen"), nullptr);
}

}  // namespace

TEST_F(SettingsScreenTest, ThePlayerSeedRollsAnewAndAWipeKeepsTheSeedsThatSealRounds) {
  Services& s = h.services();
  const std::string shown = Fairness::next_commitment(s, "slots");
  ASSERT_TRUE(h.open("SettingsScreen"));
  const std::string first = Fairness::player_seed(s);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  " + first);
  ASSERT_TRUE(h.tap(h.find("RollSeed")));
  const std::string second = Fairness::player_seed(s);
  EXPECT_NE(second, first);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  " + second);
  s.save.finish();
  EXPECT_EQ(folder.json(s.save.path.filename().string())["fair"]["player_seed"], second);

  // A wipe starts the progress afresh; a commitment already shown still
  // seals the round it was shown for, and the nonce counts on.
  ASSERT_TRUE(h.tap_text("RESET SAVE"));
  ASSERT_TRUE(h.tap_text("TAP TO WIPE"));
  EXPECT_EQ(Fairness::next_commitment(s, "slots"), shown);
  EXPECT_EQ(Fairness::player_seed(s), second);
}

TEST_F(SettingsScreenTest, ATypedPlayerSeedIsCheckedKeptAndUsedFromTheNextUnit) {
  Services& s = h.services();
  ASSERT_TRUE(h.open("SettingsScreen"));
  const std::string before = Fairness::player_seed(s);
  const auto note = [&] {
    auto* l = dynamic_cast<Label*>(h.find("SeedNote"));
    return l ? l->text : "(missing)";
  };
  // Each draft typed into a field cleared first, then Enter: refused with
  // the reason, the typing going on and the seed as it was.
  struct Refused {
    std::string typed;
    std::string why;
  };
  const std::string too_long(Fairness::PLAYER_SEED_MAX + 1, 'x');
  for (const Refused& c :
       {Refused{"my seed", "NO SPACES IN A SEED"}, Refused{"a:b", "NO ':' IN A SEED"},
        Refused{"caf\xc3\xa9", "ONLY A-Z, 0-9 AND SIGNS LIKE - _ . !"},
        Refused{too_long, "AT MOST 32 CHARACTERS"},
        Refused{"", "TYPE A SEED, OR TAP NEW FOR ONE"}}) {
    SCOPED_TRACE(c.typed);
    if (h.tree().typing() == nullptr) {
      ASSERT_TRUE(h.tap(h.find("PlayerSeed")));
    }
    for (size_t i = 0; i < 2 * Fairness::PLAYER_SEED_MAX; ++i)
      h.type_key(InputEvent::Kind::text_erase);
    ASSERT_TRUE(h.type_text(c.typed));
    EXPECT_EQ(note(), c.why) << "said as it is typed";
    ASSERT_TRUE(h.type_key(InputEvent::Kind::text_done));
    EXPECT_EQ(note(), c.why);
    EXPECT_NE(h.tree().typing(), nullptr) << "still typing, to mend it";
    EXPECT_EQ(Fairness::player_seed(s), before);
  }
  // Backspace takes a whole character off, however many bytes it is.
  ASSERT_TRUE(h.type_key(InputEvent::Kind::text_erase));
  h.type_text("\xc3\xa9");
  h.type_key(InputEvent::Kind::text_erase);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  _");

  // The back key gives the typing up and leaves the settings open.
  h.type_text("half-typed");
  h.back();
  EXPECT_EQ(h.tree().typing(), nullptr);
  EXPECT_NE(h.find("SettingsScreen"), nullptr);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  " + before);
  EXPECT_EQ(Fairness::player_seed(s), before);
  EXPECT_FALSE(h.type_text("x")) << "nothing takes typing now";

  // A good one is kept, stored and said; the next unit is keyed with it.
  ASSERT_TRUE(h.tap(h.find("PlayerSeed")));
  for (size_t i = 0; i < before.size(); ++i) h.type_key(InputEvent::Kind::text_erase);
  ASSERT_TRUE(h.type_text("yard-rat!7"));
  ASSERT_TRUE(h.type_key(InputEvent::Kind::text_done));
  EXPECT_EQ(h.tree().typing(), nullptr);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  yard-rat!7");
  EXPECT_EQ(note(), "SEED KEPT  ·  APPLIES FROM THE NEXT ROUND");
  s.save.finish();
  EXPECT_EQ(folder.json(s.save.path.filename().string())["fair"]["player_seed"], "yard-rat!7");
  s.rng.seed_key(fair_crypto::Bytes32{3});  // play as a player's run does, not from a test seed
  FairUnit next;
  s.save.commit([&] { next = Fairness::begin(s, "slots"); });
  EXPECT_EQ(next.player_seed, "yard-rat!7");

  // A tap on NEW while typing gives the draft up and rolls a seed.
  ASSERT_TRUE(h.tap(h.find("PlayerSeed")));
  h.type_text("zzz");
  ASSERT_TRUE(h.tap(h.find("RollSeed")));
  EXPECT_EQ(h.tree().typing(), nullptr);
  const std::string rolled = Fairness::player_seed(s);
  EXPECT_NE(rolled, "yard-rat!7");
  EXPECT_EQ(rolled.find("zzz"), std::string::npos);
  EXPECT_EQ(text_of("PlayerSeed"), "SEED  " + rolled);
}

namespace {

// A system that asks for less motion turns the effects off at the first
// start only: a choice already in the settings file stands, and without the
// ask nothing is written.
TEST(ReducedMotion, AFirstStartFollowsTheSystemAndAStoredChoiceStands) {
  struct Case {
    const char* what;
    const char* file;  // the settings file before the start ("" for none)
    bool reduced;
    bool effects;
    bool stored;
  };
  const Case cases[] = {
      {"a first start asked for less motion", "", true, false, true},
      {"a first start without the ask", "", false, true, false},
      {"effects turned on again by the player", "[settings]\neffects = true\n", true, true, true},
      {"other settings but no effects yet", "[settings]\nhaptics = false\n", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (*c.file) folder.write("settings.cfg", c.file);
    {
      Harness h(folder.path(), HarnessOptions{.reduced_motion = c.reduced});
      ASSERT_TRUE(h.ok()) << h.error();
      EXPECT_EQ(h.art().effects_on(), c.effects);
      EXPECT_EQ(h.services().settings.has_value("effects"), c.stored);
    }
    // The next start reads what the first one left, whatever the system says.
    Harness again(folder.path(), HarnessOptions{.reduced_motion = false});
    EXPECT_EQ(again.art().effects_on(), c.effects);
  }
}

}  // namespace
