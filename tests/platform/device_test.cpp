#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/event_pump.h"
#include "platform/frame_clock.h"
#include "platform/vibrator.h"
#include "platform/window.h"
#include "services/settings.h"
#include "testing/temp_folder.h"

namespace {

using Kind = InputEvent::Kind;

TEST(FrameCap, SettingsApplySetsTheClockCap) {
  TempFolder folder;
  FrameClock clock;
  EXPECT_EQ(clock.cap(), 60);
  {
    Settings settings(folder / "settings.cfg");
    settings.set_apply([&](int fps) { clock.set_cap(fps); });
    settings.set_value("fps30", true);
    EXPECT_EQ(clock.cap(), 60);  // only `apply` hands it over
    settings.apply();
    EXPECT_EQ(clock.cap(), 30);
    settings.set_value("fps30", false);
    settings.apply();
    EXPECT_EQ(clock.cap(), 60);
    settings.set_value("fps30", true);
  }
  Settings reread(folder / "settings.cfg");
  reread.set_apply([&](int fps) { clock.set_cap(fps); });
  clock.set_cap(60);
  reread.apply();
  EXPECT_EQ(clock.cap(), 30);
  clock.set_cap(0);
  EXPECT_EQ(clock.cap(), 1);
}

TEST(Vibration, OnlyAHandheldPulses) {
  Vibrator desk(false);
  desk.pulse(10);
  EXPECT_EQ(desk.pulses(), 0);
  Vibrator phone(true);  // no motor on this machine: still counted, silently
  phone.pulse(10);
  phone.pulse(60);
  phone.pulse(0);
  EXPECT_EQ(phone.pulses(), 2);
  EXPECT_EQ(phone.last_ms(), 60);
}

class Pump : public ::testing::Test {
 protected:
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  PumpResult run() { return pump.pump({1080, 1920}, window.point_size()); }
  Window window{"pump", 540, 960};
  EventPump pump;
};

TEST_F(Pump, PointerEventsArriveInCanvasUnits) {
  ASSERT_TRUE(window.ok()) << window.error();
  run();  // drop whatever the window posted at start
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 200;
  push(e);
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // a mouse click made up from a touch: ignored
  push(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  push(f);
  const PumpResult r = run();
  ASSERT_EQ(r.input.size(), 3u);
  EXPECT_EQ(r.input[0].kind, Kind::press);
  EXPECT_EQ(r.input[0].pos, (Vec2{200, 400}));
  EXPECT_EQ(r.input[1].kind, Kind::release);
  EXPECT_EQ(r.input[2].kind, Kind::press);
  EXPECT_EQ(r.input[2].pos, (Vec2{540, 480}));
  EXPECT_FALSE(r.quit);

  // Every finger is told apart from the mouse, whatever id the system gives it.
  for (SDL_FingerID id : {SDL_FingerID{0}, SDL_FingerID{5}, SDL_FingerID{-1}, SDL_FingerID{-16}}) {
    f.tfinger.fingerId = id;
    push(f);
    const PumpResult one = run();
    ASSERT_EQ(one.input.size(), 1u);
    EXPECT_GT(one.input[0].pointer, 0) << "finger " << id;
  }
}

TEST_F(Pump, BackKeysCancelAndBackgroundPauses) {
  ASSERT_TRUE(window.ok()) << window.error();
  run();
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
    e.key.repeat = 1;  // a held key repeating: not a new press
    push(e);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    push(e);
  }
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  push(bg);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  const PumpResult r = run();
  ASSERT_EQ(r.input.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(r.input[i].kind, i % 2 == 0 ? Kind::cancel_press : Kind::cancel_release);
  }
  EXPECT_TRUE(r.app_paused);
  EXPECT_TRUE(r.quit);
}

TEST_F(Pump, AWaitingPumpTakesWhatIsQueuedAndEndsWithoutEvents) {
  ASSERT_TRUE(window.ok()) << window.error();
  run();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(pump.pump({1080, 1920}, window.point_size(), 50).quit);
  // Nothing queued: the wait runs out and brings nothing.
  const PumpResult idle = pump.pump({1080, 1920}, window.point_size(), 20);
  EXPECT_FALSE(idle.quit);
  EXPECT_TRUE(idle.input.empty());
}

}  // namespace
