#include "device/navigator.h"

#include <iostream>
#include <string>

#include "device/art.h"
#include "kit/layer.h"
#include "kit/panel.h"

Navigator::Navigator(const Art& art, SceneTree& tree, const ScreenRegistry& registry,
                     TapWait tap_wait)
    : _art(art), _tree(tree), _registry(registry) {
  // The same with effects on or off: a fade is no guard against a second tap.
  _tree.set_tap_wait(tap_wait == TapWait::guard ? TAP_WAIT_SECS : 0);
}

void Navigator::start() {
  _boxing = _tree.node_entered.connect([this](Node& n) { box(n); });
  for (const auto& child : _tree.root().children()) box(*child);
}

void Navigator::box(Node& n) {
  if (n.parent() != &_tree.root() || n.marks.contains("layer") || n.marks.contains("_boxed"))
    return;
  n.marks.insert("_boxed");
  n.center_in_parent({Art::BASE_W, Art::BASE_H});
}

Node* Navigator::screen() const {
  return _tree.alive(_screen) && !_screen->doomed() ? _screen : nullptr;
}

bool Navigator::switch_to(std::string_view name) {
  if (!_globals) return false;
  std::unique_ptr<Node> next = _registry.build(name, *_globals, _pick);
  if (!next) return false;
  if (Node* old = screen()) {
    old->leave();
    old->queue_free();
  }
  _screen = &_tree.root().add_child(std::move(next));
  return true;
}

std::unique_ptr<Node> Navigator::build(std::string_view name) const {
  return _globals ? _registry.build(name, *_globals, _pick) : nullptr;
}

void Navigator::close() {
  if (Node* current = screen()) current->leave();
  _screen = nullptr;
}

void Navigator::quit() {
  if (_quit_hook) _quit_hook();
}

void Navigator::go(std::string_view name) {
  if (_changing) return;
  if (!_art.effects_on()) {
    if (!switch_to(name)) std::cerr << "no screen named " << name << "\n";
    _tree.set_paused(false);
    return;
  }
  _changing = true;
  Layer& fade = _tree.root().add<Layer>("Fade", 100);
  fade.process_mode = ProcessMode::always;
  Panel& curtain = fade.add<Panel>("Curtain", _art.alpha("ink", 0));
  curtain.fill_parent();
  curtain.taps = Taps::stop;
  fade.tween()
      .set_mode(ProcessMode::always)
      .to(curtain.fill, _art.color("ink"), FADE_SECS)
      .call([this, &fade, scene = std::string(name)] {
        if (!switch_to(scene)) std::cerr << "no screen named " << scene << "\n";
        _tree.set_paused(false);
        _changing = false;
        fade.after_frames(
            2, [&fade] { fade.queue_free(); }, ProcessMode::always);
      });
}
