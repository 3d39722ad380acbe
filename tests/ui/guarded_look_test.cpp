// A tap the game would drop looks dropped: a button the tap guard holds is
// drawn greyed for exactly as long as it holds it, on screens as a player
// meets them, read off what the frame draws.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/harness.h"
#include "games/common/game_screen.h"
#include "kit/button.h"
#include "kit/label.h"
#include "testing/temp_folder.h"

namespace {

// The opacity the frame drew `b`'s own text at, or nothing when it drew none.
std::optional<float> drawn_text_alpha(Harness& h, const Button& b) {
  const Rect at = b.global_rect();
  for (const DrawCmd& c : h.app().canvas().commands()) {
    if (c.kind == DrawKind::text && c.text == b.text && !c.points.empty() &&
        at.contains(c.points[0]))
      return c.color.a;
  }
  return std::nullopt;
}

void collect_buttons(Node& n, std::vector<Button*>& out) {
  if (auto* b = dynamic_cast<Button*>(&n); b && !b->doomed() && b->visible_in_tree())
    out.push_back(b);
  for (const auto& c : n.children()) collect_buttons(*c, out);
}

Button* button_starting(Harness& h, std::string_view prefix) {
  std::vector<Button*> buttons;
  collect_buttons(h.tree().root(), buttons);
  for (Button* b : buttons) {
    if (b->text.starts_with(prefix)) return b;
  }
  return nullptr;
}

struct LookCase {
  const char* what;
  std::string scene;
  std::vector<std::string> args;
  bool effects;
  /// What the player does once the screen has settled (may be empty).
  std::function<void(Harness&)> play = nullptr;
};

// Frame by frame for a while: every enabled button with a text of its own
// is drawn faint exactly while it would drop a tap, and at full strength
// exactly while it takes one.
TEST(GuardedLook, AButtonLooksGreyedExactlyWhileItsTapWouldBeDropped) {
  const std::vector<LookCase> cases = {
      {"the main menu as it opens", "Main", {}, false},
      {"the yard as it opens", "Yard", {}, false},
      {"blackjack while the dealt cards land and the actions take over",
       "Blackjack",
       {},
       true,
       [](Harness& h) {
         h.advance(1);
         ASSERT_TRUE(h.tap(button_starting(h, "DEAL")));
       }},
      {"the settings, where a toggle waits after each tap",
       "SettingsScreen",
       {},
       false,
       [](Harness& h) {
         h.advance(1);
         ASSERT_TRUE(h.tap(h.find("Toggle_haptics")));
       }},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Harness h(folder.path(), HarnessOptions{.args = c.args});
    ASSERT_TRUE(h.ok()) << h.error();
    h.services().settings.set_value("effects", c.effects);
    h.services().bank.reset(1000);
    ASSERT_TRUE(h.open(c.scene));
    if (c.play) c.play(h);
    int greyed = 0, ready = 0;
    for (int frame = 0; frame < 60; ++frame) {
      std::vector<Button*> buttons;
      collect_buttons(h.tree().root(), buttons);
      for (Button* b : buttons) {
        if (b->disabled || b->text.empty()) continue;
        const std::optional<float> alpha = drawn_text_alpha(h, *b);
        if (!alpha || b->opacity < 1) continue;
        const float faint = b->text_colors[static_cast<int>(ButtonState::disabled)].a;
        const bool drawn_faint = *alpha <= faint + 0.01f;
        ASSERT_EQ(drawn_faint, !b->takes_taps())
            << b->name << " \"" << b->text << "\" at frame " << frame << " drawn at " << *alpha;
        (drawn_faint ? greyed : ready) += 1;
      }
      h.advance(Harness::FRAME_SECS);
    }
    EXPECT_GT(greyed, 0) << "no button was ever held";
    EXPECT_GT(ready, 0) << "no button ever took taps";
  }
}

// A button that holds texts of its own (a yard plate) fades them with it.
TEST(GuardedLook, APlatesTextsFadeWithItWhileItIsHeld) {
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  h.services().settings.set_value("effects", false);
  h.services().bank.reset(1000);
  ASSERT_TRUE(h.open("Yard"));
  Node* title = nullptr;
  Button* plate = nullptr;
  std::vector<Button*> buttons;
  collect_buttons(h.tree().root(), buttons);
  for (Button* b : buttons) {
    if (!b->disabled && b->find("Title")) {
      plate = b;
      title = b->find("Title");
      break;
    }
  }
  ASSERT_TRUE(plate) << "the yard shows no open door";
  const auto title_alpha = [&] {
    const auto& label = dynamic_cast<const Label&>(*title);
    for (const DrawCmd& c : h.app().canvas().commands()) {
      if (c.kind == DrawKind::text && c.text == label.text) return c.color.a;
    }
    return -1.0f;
  };
  ASSERT_TRUE(plate->tap_guarded());
  EXPECT_NEAR(title_alpha(), Button::GUARDED_INNER_OPACITY, 0.01f);
  h.advance(1);
  ASSERT_TRUE(plate->takes_taps());
  EXPECT_NEAR(title_alpha(), 1.0f, 0.01f);
}

}  // namespace
