#include "platform/frame_clock.h"

#include <SDL.h>

#include <algorithm>

FrameClock::FrameClock() : _last(SDL_GetPerformanceCounter()), _frame_start(_last) {}

void FrameClock::set_cap(int fps) {
  _cap = std::max(1, fps);
}

double FrameClock::tick() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double secs =
      static_cast<double>(now - _last) / static_cast<double>(SDL_GetPerformanceFrequency());
  _last = now;
  return std::min(secs, 0.1);
}

bool FrameClock::due() const {
#ifdef __EMSCRIPTEN__
  // The page calls at its own rate (60 a second on most screens); a lower
  // cap skips calls. A frame that comes a little early still counts, or a
  // 30 cap on a 60 Hz screen would fall to 20.
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double since = static_cast<double>(SDL_GetPerformanceCounter() - _frame_start) / freq;
  return since >= 0.75 / _cap;
#else
  return true;
#endif
}

void FrameClock::wait_for_next() {
#ifdef __EMSCRIPTEN__
  _frame_start = SDL_GetPerformanceCounter();
  return;
#endif
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget = 1.0 / _cap;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _frame_start) / freq;
  if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  _frame_start = SDL_GetPerformanceCounter();
}

uint64_t FrameClock::ms_since_start() {
  return SDL_GetTicks64();
}
