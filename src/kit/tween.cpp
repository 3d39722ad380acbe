#include "kit/tween.h"

#include <algorithm>
#include <memory>

namespace {
template <typename T>
T mix(const T& a, const T& b, float k);
template <>
float mix(const float& a, const float& b, float k) {
  return a + (b - a) * k;
}
template <>
Vec2 mix(const Vec2& a, const Vec2& b, float k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}
template <>
Color mix(const Color& a, const Color& b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
          a.a + (b.a - a.a) * k};
}
}  // namespace

Tween::Step& Tween::add(Step step) {
  if (_join_next && !_groups.empty()) {
    _groups.back().push_back(std::move(step));
  } else {
    _groups.push_back({std::move(step)});
  }
  _join_next = false;
  _done = false;
  return _groups.back().back();
}

// A step that moves `field` from wherever it is when the step starts to
// `target`; the start value is captured then, not when the step is made.
template <typename T>
Tween& Tween::to_field(T& field, T target, double secs, Ease curve) {
  Step s;
  s.secs = secs;
  s.curve = curve;
  auto from = std::make_shared<T>(field);
  T* f = &field;
  s.start = [from, f] { *from = *f; };
  s.apply = [from, f, target](float k) { *f = mix(*from, target, k); };
  add(std::move(s));
  return *this;
}

Tween& Tween::to(float& field, float target, double secs, Ease curve) {
  return to_field(field, target, secs, curve);
}

Tween& Tween::to(Vec2& field, Vec2 target, double secs, Ease curve) {
  return to_field(field, target, secs, curve);
}

Tween& Tween::to(Color& field, Color target, double secs, Ease curve) {
  return to_field(field, target, secs, curve);
}

Tween& Tween::method(std::function<void(float)> set, float from, float target, double secs,
                     Ease curve) {
  Step s;
  s.secs = secs;
  s.curve = curve;
  s.apply = [set = std::move(set), from, target](float k) { set(from + (target - from) * k); };
  add(std::move(s));
  return *this;
}

Tween& Tween::wait(double secs) {
  Step s;
  s.secs = secs;
  add(std::move(s));
  return *this;
}

Tween& Tween::call(std::function<void()> fn) {
  Step s;
  s.fire = std::move(fn);
  add(std::move(s));
  return *this;
}

Tween& Tween::with() {
  _join_next = true;
  return *this;
}

Tween& Tween::set_mode(ProcessMode mode) {
  _mode = mode;
  return *this;
}

double Tween::length() const {
  double total = 0;
  for (const Group& g : _groups) {
    double longest = 0;
    for (const Step& s : g) longest = std::max(longest, s.secs);
    total += longest;
  }
  return total;
}

void Tween::run_group_to(size_t gi, double t) {
  // Indices, fetched afresh: a call step may add steps and move the storage.
  for (size_t i = 0; i < _groups[gi].size() && !_dead; ++i) {
    Step& s = _groups[gi][i];
    if (s.ended) continue;
    if (!s.started) {
      s.started = true;
      if (s.start) s.start();
    }
    const double secs = s.secs;
    const bool end = t >= secs;
    const float k = end ? 1.0f : static_cast<float>(t / secs);
    if (s.apply) s.apply(ease(s.curve, k));
    if (end) {
      s.ended = true;
      if (s.fire) {
        auto fire = s.fire;
        fire();
      }
    }
  }
}

bool Tween::advance(double dt_sec) {
  if (_dead || _done) return true;
  _t += dt_sec;
  while (_group < _groups.size() && !_dead) {
    double longest = 0;
    for (const Step& s : _groups[_group]) longest = std::max(longest, s.secs);
    run_group_to(_group, _t);
    if (_dead) return true;
    if (_t < longest) return false;
    _t -= longest;
    ++_group;
  }
  if (_dead) return true;
  _done = true;
  finished.emit();
  return true;
}

void Tween::finish_now() {
  if (!running()) return;
  advance(length() + 1.0);
}
