#pragma once
// Property animation owned by a node: a sequence of steps (value changes over
// time with an easing, waits, calls), any of which may run alongside the one
// before it. A tween dies with its node, so an animation can never touch a
// widget that has gone.
#include <functional>
#include <string>
#include <vector>

#include "base/signal.h"
#include "kit/easing.h"
#include "kit/geometry.h"
#include "kit/process_mode.h"

class Tween {
 public:
  /// Moves `field` from its value when the step starts to `target`.
  Tween& to(float& field, float target, double secs, Ease curve = Ease::linear);
  Tween& to(Vec2& field, Vec2 target, double secs, Ease curve = Ease::linear);
  Tween& to(Color& field, Color target, double secs, Ease curve = Ease::linear);
  /// Calls `set` with values from `from` to `target` over `secs`.
  Tween& method(std::function<void(float)> set, float from, float target, double secs,
                Ease curve = Ease::linear);
  /// A pause of `secs` before the next step.
  Tween& wait(double secs);
  /// Calls `fn` when the sequence reaches this step.
  Tween& call(std::function<void()> fn);
  /// Makes the next step run together with the previous one.
  Tween& with();
  /// Runs while the game is paused (`always`) or not; `inherit` follows the node.
  Tween& set_mode(ProcessMode mode);

  /// Stops the tween where it is; `finished` is not announced.
  void kill() { _dead = true; }
  /// Jumps every remaining step to its end state and announces `finished`.
  void finish_now();
  /// True until the last step has run or the tween was killed.
  bool running() const { return !_dead && !_done; }
  ProcessMode mode() const { return _mode; }
  /// Total length of the sequence in seconds.
  double length() const;

  /// Advances by `dt_sec`; returns whether the tween is over.
  bool advance(double dt_sec);

  /// Announced once, after the last step.
  Signal<> finished;
  /// A name to find the tween by on its node ("" for none).
  std::string tag;

 private:
  struct Step {
    double secs = 0;
    Ease curve = Ease::linear;
    std::function<void()> start;       // captures the from-value
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> fire;        // a call step
    bool started = false;
    bool ended = false;
  };
  using Group = std::vector<Step>;
  Step& add(Step step);
  void run_group_to(size_t group, double t);
  template <typename T>
  Tween& to_field(T& field, T target, double secs, Ease curve);

  std::vector<Group> _groups;
  bool _join_next = false;
  size_t _group = 0;
  double _t = 0;  // time inside the current group
  bool _dead = false;
  bool _done = false;
  ProcessMode _mode = ProcessMode::inherit;
};
