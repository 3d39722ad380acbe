#include "app/shell/harness.h"

#include <cmath>
#include <functional>

#include "kit/button.h"
#include "kit/label.h"

namespace {
AppOptions app_options(const std::filesystem::path& folder, const HarnessOptions& o) {
  AppOptions a;
  a.user_folder = folder;
  a.args = o.args;
  a.width = o.width;
  a.height = o.height;
  a.handheld = o.handheld;
  return a;
}

Node* search(const Node& n, const std::function<bool(const Node&)>& match) {
  for (const auto& c : n.children()) {
    if (c->queued_for_deletion()) continue;
    if (match(*c)) return c.get();
    if (Node* deeper = search(*c, match)) return deeper;
  }
  return nullptr;
}
}  // namespace

Harness::Harness(const std::filesystem::path& user_folder, HarnessOptions options)
    : _app(app_options(user_folder, options)) {
  _listening =
      _app.art().console.connect([this](const std::string& line) { _console.push_back(line); });
  _ok = _app.start(options.first);
  if (_ok && !options.first.empty()) frame();
}

bool Harness::open(std::string_view name) {
  if (!_ok || !_app.art().switch_to(name)) return false;
  frame();
  return true;
}

Node* Harness::find(std::string_view name) const {
  return search(const_cast<App&>(_app).tree().root(),
                [&](const Node& n) { return n.name == name; });
}

Node* Harness::find_text(std::string_view text) const {
  return search(const_cast<App&>(_app).tree().root(), [&](const Node& n) {
    if (!n.visible_in_tree()) return false;
    if (auto* l = dynamic_cast<const Label*>(&n)) return l->text == text;
    if (auto* b = dynamic_cast<const Button*>(&n)) return b->text == text;
    return false;
  });
}

bool Harness::tap(Node* node) {
  SceneTree& tree = _app.tree();
  if (!node || !tree.alive(node) || !node->visible_in_tree() || node->doomed()) return false;
  tree.layout();
  const Vec2 at = node->global_rect().center();
  const Node* top = tree.hit(at);
  bool reached = false;
  for (const Node* n = top; n; n = n->parent()) reached = reached || n == node;
  InputEvent e;
  e.pos = at;
  e.kind = InputEvent::Kind::press;
  tree.push_input(e);
  e.kind = InputEvent::Kind::release;
  tree.push_input(e);
  frame();
  return reached;
}

void Harness::advance(double seconds) {
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / FRAME_SECS - 1e-9)));
  for (int i = 0; i < frames && _app.running(); ++i) frame();
}

void Harness::back() {
  _app.back().go_back();
  frame();
}

void Harness::app_paused() {
  _app.back().app_paused();
  frame();
}

bool Harness::shot(const std::string& path) {
  return _app.save_png(path);
}
