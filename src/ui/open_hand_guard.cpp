#include "ui/open_hand_guard.h"

#include <cctype>

#include "services/device/art.h"
#include "services/device/haptic.h"

namespace {
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string OpenHandGuard::blocker(Save& save, std::string_view game) {
  std::string open = save.in_play_game();
  return open.empty() || open == game ? std::string() : open;
}

std::string OpenHandGuard::message(std::string_view other) {
  return "FINISH YOUR " + upper(other) + " HAND FIRST";
}

std::string OpenHandGuard::resume_text(std::string_view other) {
  return "RESUME " + upper(other);
}

std::string OpenHandGuard::scene_of(std::string_view game) {
  std::string out(game);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::unique_ptr<Button> OpenHandGuard::resume_button(Globals& g, std::string_view other,
                                                     std::function<void()> unavailable) {
  auto button = g.art.button(resume_text(other), 56, Accent::yes);
  Button* raw = button.get();
  raw->listen(raw->pressed, [&g, scene = scene_of(other), unavailable = std::move(unavailable)] {
    g.haptic.tick();
    // Straight over, like any resume of an open hand: no fade.
    if (!g.art.switch_to(scene) && unavailable) unavailable();
  });
  return button;
}
