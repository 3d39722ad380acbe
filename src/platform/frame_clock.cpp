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

void FrameClock::wait_for_next() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget = 1.0 / _cap;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _frame_start) / freq;
  if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  _frame_start = SDL_GetPerformanceCounter();
}

uint64_t FrameClock::ms_since_start() {
  return SDL_GetTicks64();
}
