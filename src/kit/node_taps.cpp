// The tap guard of a node: one rule for every screen, so that a quick second
// tap never acts on what the first one put under the finger, and a finger
// lifting on a new screen never taps what it shows.
#include <algorithm>

#include "kit/node.h"
#include "kit/scene_tree.h"

namespace {
constexpr double TIME_SLACK = 1e-6;
}  // namespace

bool Node::shown_for_taps() const {
  return taps == Taps::stop && visible_in_tree() && can_process();
}

bool Node::open_to_taps() const {
  return shown_for_taps() && enabled();
}

void Node::watch_taps(double now, double wait) {
  const bool open = tap_guard == TapGuard::play ? shown_for_taps() : open_to_taps();
  if (open && !_open_seen && tap_guard != TapGuard::after_tap) _takes_from = now + wait;
  _open_seen = open;
}

bool Node::held_by_ancestor() const {
  if (!_tree) return false;
  const double now = _tree->now();
  for (const Node* n = this; n; n = n->_parent) {
    if (n->_hold_until > now || n->_held_open_ended) return true;
    // What runs while the game is paused (the pause menu) is never held by
    // the screen it sits on: it must answer while the screen waits.
    if (n != this && n->process_mode == ProcessMode::always) return false;
  }
  return false;
}

bool Node::tap_guarded() const {
  if (!_tree || !open_to_taps()) return false;
  if (held_by_ancestor()) return true;
  if (tap_guard == TapGuard::none || _tree->tap_wait() <= 0) return false;
  // Not yet watched open (it showed during this frame's input) counts as just shown.
  // Frames add up their times with rounding: a wait of 30 frames of 1/60 s
  // has waited half a second.
  if (tap_guard == TapGuard::after_tap) return _tree->now() + TIME_SLACK < _takes_from;
  return !_open_seen || _tree->now() + TIME_SLACK < _takes_from;
}

bool Node::takes_taps() const {
  return _tree && open_to_taps() && !tap_guarded();
}

void Node::hold_taps(double secs) {
  if (!_tree) return;
  _hold_until = std::max(_hold_until, _tree->now() + secs);
}

bool Node::holding_taps() const {
  return _tree && (_hold_until > _tree->now() || _held_open_ended);
}

void Node::tapped() {
  if (tap_guard == TapGuard::on_show || tap_guard == TapGuard::none || !_tree) return;
  _takes_from = std::max(_takes_from, _tree->now() + _tree->tap_wait());
  // The tap may rebuild the screen at once: a row rebuilt where this one
  // stands must wait as this one does, not as it did at the last watch.
  _tree->spot_tapped(*this);
}
