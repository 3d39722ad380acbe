/*
 * Paints the timing bar in layers: track, target zone, hit flash, border, ghost needles, then the
 * needle on top. Zone and needle positions are fractions of the width, scaled to the node's size
 * here, and both come from the box itself.
 */
#include "games/salvage/needle_bar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

NeedleBar::NeedleBar(const SalvageLook& look) : Node("NeedleBar"), _look(look) {}

float NeedleBar::pulse(double clock) {
  const double wave = std::sin(2 * std::numbers::pi * clock / PULSE_SECS);
  // Maps the sine from -1..1 to 0.6..1: clock 0 gives 0.8, and a quarter pulse later it peaks at
  // 1.
  return static_cast<float>(0.6 + 0.4 * (0.5 + 0.5 * wave));
}

void NeedleBar::draw(Canvas& canvas) const {
  if (!_look.box) return;
  const Salvage& box = *_look.box;
  const float w = size().x;
  const float top = (size().y - TRACK_H) / 2;
  const Rect track{0, top, w, TRACK_H};
  canvas.fill_rect(track, _look.ink);

  const auto [start, end] = box.zone();
  const bool live = _look.effects && _look.running;
  const float zone_a = live ? pulse(_look.clock) : 1.0f;
  const auto band = [&](double from, double to) {
    return Rect{static_cast<float>(from) * w, top, static_cast<float>(to - from) * w, TRACK_H};
  };
  canvas.fill_rect(band(start, end), _look.rust.faded(zone_a));
  if (_look.effects && _look.clock < _look.flash_until) {
    // Uses the stored zone, since the box may already have moved on to a new one.
    canvas.fill_rect(band(_look.flashed.first, _look.flashed.second), _look.sand);
  }
  canvas.stroke_rect(track, _look.sand, 4);

  if (live) {
    for (int k = TRAIL_STEPS; k >= 1; --k) {
      // Early in a box the ghosts would reach before its start, so they are held at time 0.
      const double at = std::max(0.0, _look.t - k * TRAIL_DT);
      // The oldest ghost, k = 6, gets about 0.07 and the newest about 0.43.
      const float a = 0.5f * (1.0f - static_cast<float>(k) / (TRAIL_STEPS + 1));
      needle_at(canvas, box.needle(at), _look.sand.faded(a));
    }
  }
  needle_at(canvas, box.needle(_look.t), _look.sand);
}

void NeedleBar::needle_at(Canvas& canvas, double pos, Color color) const {
  const float x = static_cast<float>(pos) * size().x;
  const float h = 2 * TRACK_H;
  canvas.fill_rect({x - NEEDLE_W / 2, (size().y - h) / 2, NEEDLE_W, h}, color);
}
