#include "games/common/open_hand_guard.h"

#include <cctype>

#include "base/text.h"
#include "core/catalog/in_play.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/navigator.h"

std::string OpenHandGuard::blocker(Save& save, std::string_view game) {
  std::string open = InPlay(save).game();
  return open.empty() || open == game ? std::string() : open;
}

std::string OpenHandGuard::message(std::string_view other) {
  return "FINISH YOUR " + text::upper(other) + " HAND FIRST";
}

std::string OpenHandGuard::resume_text(std::string_view other) {
  return "RESUME " + text::upper(other);
}

std::unique_ptr<Button> OpenHandGuard::resume_button(Globals& g, std::string_view other,
                                                     std::function<void()> unavailable) {
  auto button = g.art.button(resume_text(other), 56, Accent::yes);
  Button* raw = button.get();
  raw->listen(raw->pressed,
              [&g, scene = text::scene_of(other), unavailable = std::move(unavailable)] {
                g.haptic.tick();
                // Straight over, like any resume of an open hand: no fade.
                if (!g.nav.switch_to(scene) && unavailable) unavailable();
              });
  return button;
}
