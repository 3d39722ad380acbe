#include "platform/event_pump.h"

#include <SDL.h>

#include <optional>
#include <string_view>

namespace {
bool is_cancel_key(SDL_Keycode key, SDL_Scancode code) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK ||
         code == SDL_SCANCODE_AC_BACK;
}
// What a key does to the text being typed, if anything.
std::optional<InputEvent::Kind> typing_key(SDL_Keycode key, SDL_Scancode code) {
  if (key == SDLK_BACKSPACE) return InputEvent::Kind::text_erase;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2)
    return InputEvent::Kind::text_done;
  if (is_cancel_key(key, code)) return InputEvent::Kind::text_cancel;
  return std::nullopt;
}
// Whether SDL can sleep until an event comes. Without a window system
// (offscreen, dummy) it has nothing to wait on and checks every millisecond
// instead, a thousand wake-ups a second on a still screen.
bool driver_waits() {
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name ? name : "";
  return driver != "offscreen" && driver != "dummy";
}

// The next event, waiting up to `wait_ms` for one.
bool next_event(SDL_Event& e, int wait_ms) {
#ifdef __EMSCRIPTEN__
  // A page must never block: the next animation frame looks again.
  wait_ms = 0;
#endif
  if (wait_ms <= 0) return SDL_PollEvent(&e) != 0;
  if (driver_waits()) return SDL_WaitEventTimeout(&e, wait_ms) != 0;
  // Nobody can tap a window that is not shown: sleep the whole wait, then
  // look (a request to quit waits that long at most).
  if (SDL_PollEvent(&e) != 0) return true;
  SDL_Delay(static_cast<Uint32>(wait_ms));
  return SDL_PollEvent(&e) != 0;
}
}  // namespace

PumpResult EventPump::pump(Vec2 units, Vec2 points, int wait_ms) {
  PumpResult out;
  const float kx = points.x > 0 ? units.x / points.x : 1,
              ky = points.y > 0 ? units.y / points.y : 1;
  auto at = [&](float x, float y) { return Vec2{x * kx, y * ky}; };
  SDL_Event e;
  bool have = next_event(e, wait_ms);
  while (have) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.app_paused = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.app_paused = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.redraw = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          out.input.push_back(
              {e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::press : InputEvent::Kind::release,
               at(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          out.input.push_back({InputEvent::Kind::move,
                               at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          InputEvent w{InputEvent::Kind::wheel, at(static_cast<float>(mx), static_cast<float>(my))};
          // SDL counts up as positive; the tree scrolls down on positive steps.
          w.steps = -e.wheel.preciseY;
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) w.steps = -w.steps;
          out.input.push_back(w);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        InputEvent t;
        t.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::press
                 : e.type == SDL_FINGERUP ? InputEvent::Kind::release
                                          : InputEvent::Kind::move;
        t.pos = {e.tfinger.x * units.x, e.tfinger.y * units.y};
        // Ids may be negative: fold them unsigned, so no finger reads as the mouse (0).
        t.pointer = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 16);
        out.input.push_back(t);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent t;
        t.kind = InputEvent::Kind::text;
        t.text = e.text.text;
        out.input.push_back(std::move(t));
        break;
      }
      case SDL_KEYDOWN:
        // While a field is typed into, Backspace erases (held, it repeats),
        // Enter confirms and the back key gives the typing up.
        if (SDL_IsTextInputActive()) {
          if (const auto kind = typing_key(e.key.keysym.sym, e.key.keysym.scancode)) {
            if (*kind == InputEvent::Kind::text_erase || !e.key.repeat)
              out.input.push_back(event_of(*kind));
            break;
          }
        }
        [[fallthrough]];
      case SDL_KEYUP:
        if (is_cancel_key(e.key.keysym.sym, e.key.keysym.scancode) &&
            !(e.type == SDL_KEYDOWN && e.key.repeat)) {
          InputEvent c;
          c.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::cancel_press
                                         : InputEvent::Kind::cancel_release;
          out.input.push_back(c);
        }
        break;
      default:
        break;
    }
    have = SDL_PollEvent(&e) != 0;
  }
  return out;
}
