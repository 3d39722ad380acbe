#include "kit/scene_tree.h"

#include <algorithm>
#include <cmath>

namespace {
// A press that travels this far (units) inside a scrolling list becomes a drag
// of the list instead of a tap.
constexpr float DRAG_START = 18;
}  // namespace

SceneTree::SceneTree(const FontMetrics& metrics) : _metrics(metrics) {
  _root = std::make_unique<Node>("root");
  _root->enter(this);
}

SceneTree::~SceneTree() {
  _root->exit();
  _root.reset();
}

void SceneTree::set_size(Vec2 units) {
  _size = units;
  _root->set_rect({0, 0, units.x, units.y});
}

void SceneTree::entered(Node& n) {
  _live.insert(&n);
  node_entered.emit(n);
}

void SceneTree::exited(Node& n) {
  _live.erase(&n);
  if (_typing == &n) stop_typing(n);
  if (_captured == &n) {
    n.pointer_cancel();
    _captured = nullptr;
  }
  if (_hovered == &n) _hovered = nullptr;
  std::erase(_queued, &n);
}

// ---- input ----

Node* SceneTree::hit_in(Node& n, const Xform& parent, Vec2 p) const {
  if (!n.visible || n.queued_for_deletion()) return nullptr;
  const Xform xf = parent.then(n.local_xform());
  const Rect area{0, 0, n.size().x, n.size().y};
  if (n.clip && !xf.covers(area, p)) return nullptr;
  const std::vector<Node*> order = n.draw_order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (Node* found = hit_in(**it, xf, p)) return found;
  }
  if (n.taps == Taps::stop && n.can_process() && xf.covers(area, p)) return &n;
  return nullptr;
}

Node* SceneTree::hit(Vec2 p) const {
  return hit_in(*_root, Xform{}, p);
}

Node* SceneTree::scroller_above(Node* n) const {
  for (Node* a = n ? n->parent() : nullptr; a; a = a->parent()) {
    if (a->scrolls() && a->can_process()) return a;
  }
  return nullptr;
}

static Vec2 to_local(const Node& n, Vec2 p) {
  return n.global_xform().inverse().apply(p);
}

void SceneTree::start_typing(Node& node, std::function<void(const InputEvent&)> sink) {
  if (_typing && _typing != &node) type(event_of(InputEvent::Kind::text_cancel));
  _typing = &node;
  _typing_sink = std::move(sink);
}

void SceneTree::stop_typing(const Node& node) {
  if (_typing != &node) return;
  _typing = nullptr;
  _typing_sink = nullptr;
}

void SceneTree::type(const InputEvent& e) {
  if (!_typing) return;
  // The sink may stop the typing: it is called from a copy.
  const auto sink = _typing_sink;
  if (sink) sink(e);
}

void SceneTree::press(const InputEvent& e) {
  // A press away from the field being typed into gives the typing up first.
  if (_typing) {
    Node* under = hit(e.pos);
    bool inside = false;
    for (const Node* n = under; n && !inside; n = n->parent()) inside = n == _typing;
    if (!inside) type(event_of(InputEvent::Kind::text_cancel));
  }
  if (_captured) {
    _captured->pointer_cancel();  // a second finger: the first press is void
    _captured = nullptr;
  }
  _pointer = e.pointer;
  _last_pointer = e.pos;
  _press_at = e.pos;
  _dragging = false;
  _captured = hit(e.pos);
  // A node whose tap guard still waits takes nothing from this press, and
  // neither does what lies below it; a list holding it may still be dragged.
  if (_captured && !_captured->takes_taps()) {
    Node* list = scroller_above(_captured);
    _captured = list && list->takes_taps() ? list : nullptr;
  }
  if (_captured) _captured->pointer_down(to_local(*_captured, e.pos));
}

void SceneTree::move(const InputEvent& e) {
  // Another finger moving must not drag the press under way.
  if (_captured && e.pointer != _pointer) return;
  const Vec2 delta = e.pos - _last_pointer;
  _last_pointer = e.pos;
  if (!_captured) {
    Node* over = hit(e.pos);
    if (over != _hovered) {
      if (_hovered) _hovered->set_hovered(false);
      _hovered = over;
      if (_hovered) _hovered->set_hovered(true);
    }
    return;
  }
  if (!_dragging && !_captured->scrolls()) {
    const Vec2 d = e.pos - _press_at;
    if (std::hypot(d.x, d.y) >= DRAG_START) {
      if (Node* list = scroller_above(_captured)) {
        _captured->pointer_cancel();
        _captured = list;
        _dragging = true;
        list->pointer_down(to_local(*list, _press_at));
      }
    }
  }
  _captured->pointer_drag(to_local(*_captured, e.pos), delta);
}

void SceneTree::release(const InputEvent& e) {
  // Only the finger that pressed ends the press (a lifted first finger, whose
  // press a second one voided, must not tap what the second holds).
  if (e.pointer != _pointer) return;
  Node* target = _captured;
  _captured = nullptr;
  if (!target) return;
  // Inside only where a press now would land on the target (or on what it
  // holds): a pause, an overlay opened on top or the target's screen going
  // since the press must not let the release tap what lies under them.
  bool inside = target->covers(e.pos);
  if (inside) {
    Node* top = hit(e.pos);
    inside = false;
    for (const Node* n = top; n && !inside; n = n->parent()) inside = n == target;
  }
  target->pointer_up(to_local(*target, e.pos), inside);
  if (inside && !_dragging && alive(target)) target->tapped();
}

bool SceneTree::cancel() {
  std::vector<Node*> all;
  collect(*_root, all);
  std::vector<Node*> answerers;
  for (Node* n : all) {
    // The node itself may be hidden (a closed pause menu still answers, by
    // opening), but not the screen it belongs to.
    const bool shown = !n->parent() || n->parent()->visible_in_tree();
    if (n->cancel_role != CancelRole::none && n->on_cancel && shown && !n->doomed()) {
      answerers.push_back(n);
    }
  }
  // Overlays newest first, then the ones that answer last, newest first.
  std::stable_sort(answerers.begin(), answerers.end(), [](Node* a, Node* b) {
    const bool a_last = a->cancel_role == CancelRole::last;
    const bool b_last = b->cancel_role == CancelRole::last;
    if (a_last != b_last) return !a_last;
    return a->entered_seq() > b->entered_seq();
  });
  for (Node* n : answerers) {
    if (!alive(n) || n->doomed()) continue;
    auto answer = n->on_cancel;
    if (answer()) return true;
  }
  return false;
}

void SceneTree::route_input() {
  // Events raised while routing (a handler pressing back) wait for the next pass.
  std::deque<InputEvent> batch;
  batch.swap(_input);
  for (const InputEvent& e : batch) {
    switch (e.kind) {
      case InputEvent::Kind::press:
        press(e);
        break;
      case InputEvent::Kind::move:
        move(e);
        break;
      case InputEvent::Kind::release:
        release(e);
        break;
      case InputEvent::Kind::wheel: {
        Node* under = hit(e.pos);
        Node* list = under && under->scrolls() ? under : scroller_above(under);
        if (list) list->wheel(e.steps);
        break;
      }
      case InputEvent::Kind::cancel_press:
        // A held key repeats nothing: one press, one answer. While a field
        // is typed into, the back key gives the typing up and goes nowhere.
        if (_typing && !_cancel_down)
          type(event_of(InputEvent::Kind::text_cancel));
        else if (!_cancel_down)
          cancel();
        _cancel_down = true;
        break;
      case InputEvent::Kind::text:
      case InputEvent::Kind::text_erase:
      case InputEvent::Kind::text_done:
      case InputEvent::Kind::text_cancel:
        type(e);
        break;
      case InputEvent::Kind::cancel_release:
        _cancel_down = false;
        break;
    }
  }
}

// ---- time and deletion ----

void SceneTree::collect(Node& n, std::vector<Node*>& out) const {
  out.push_back(&n);
  for (const auto& c : n.children()) collect(*c, out);
}

void SceneTree::advance(double dt_sec) {
  std::vector<Node*> all;
  collect(*_root, all);
  _now += dt_sec;
  for (Node* n : all) {
    if (alive(n)) n->advance(dt_sec, _paused);
  }
  ++_frames;
}

void SceneTree::spot_tapped(const Node& n) {
  const Rect at = n.global_rect();
  const std::string id = n.tap_identity();
  for (TapSpot& spot : _spots) {
    if (spot.at == at && spot.id == id) spot.takes_from = std::max(spot.takes_from, n._takes_from);
  }
}

void SceneTree::watch_taps() {
  _guards_waiting = false;
  if (_tap_wait <= 0) return;
  std::vector<Node*> all;
  collect(*_root, all);
  std::vector<TapSpot> spots;
  for (Node* n : all) {
    if (n->taps != Taps::stop) continue;
    const bool was_open = n->_open_seen;
    n->watch_taps(_now, _tap_wait);
    if (!n->_open_seen) continue;
    const Rect at = n->global_rect();
    std::string id = n->tap_identity();
    if (!was_open) {
      // A screen that rebuilds its buttons (after each bot's move, say)
      // shows the finger the same button in the same place: it keeps the
      // wait it had, rather than never taking a tap.
      for (const TapSpot& spot : _spots) {
        if (spot.at == at && spot.id == id) {
          n->_takes_from = spot.takes_from;
          break;
        }
      }
    }
    spots.push_back({at, std::move(id), n->_takes_from});
    _guards_waiting = _guards_waiting || n->tap_guarded();
  }
  _spots.swap(spots);
}

void SceneTree::free_queued() {
  // Freeing one node may queue others (destructors do not, but be safe).
  while (!_queued.empty()) {
    Node* n = _queued.back();
    _queued.pop_back();
    if (!alive(n) || !n->parent()) continue;
    n->parent()->detach_child(*n);  // the returned owner destroys it here
  }
}

bool SceneTree::busy(const Node* apart_from) const {
  // A guard that still waits changes what a tap does (and a button's look).
  if (!_input.empty() || !_queued.empty() || _guards_waiting) return true;
  std::vector<Node*> all;
  collect(*_root, all);
  return std::any_of(all.begin(), all.end(),
                     [&](Node* n) { return n != apart_from && n->busy(_paused); });
}

// ---- layout and drawing ----

bool SceneTree::layout_node(Node& n) {
  const auto& children = n.children();
  bool moved = false;
  if (!children.empty()) {
    _rects.assign(children.size(), Rect{});
    for (size_t i = 0; i < children.size(); ++i) _rects[i] = children[i]->rect();
    n.layout_children();
    for (size_t i = 0; i < children.size() && !moved; ++i) moved = children[i]->rect() != _rects[i];
  }
  for (const auto& c : children) moved |= layout_node(*c);
  return moved;
}

void SceneTree::layout() {
  _root->set_layout_rect({0, 0, _size.x, _size.y});
  // One pass sizes a box from its children's minimum sizes as they were
  // before the pass, and a wrapped label's height follows the width the pass
  // gives it: a new screen may need a second pass (rarely a third) before
  // nothing moves. A still screen settles in its first pass.
  for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
    if (!layout_node(*_root)) break;
  }
}

void SceneTree::draw_node(const Node& n, Canvas& canvas) const {
  if (!n.visible || n.opacity <= 0) return;
  canvas.push(n.local_xform(), n.opacity);
  const float text_scale = canvas.text_scale();
  if (n.fixed_text) canvas.set_text_scale(1);
  if (n.cached) canvas.push_layer(n.entered_seq(), n.size());
  n.draw(canvas);
  if (n.clip) canvas.push_clip({0, 0, n.size().x, n.size().y});
  const float inner = n.children_opacity();
  if (inner < 1) canvas.push(Xform{}, inner);
  for (Node* c : n.draw_order()) draw_node(*c, canvas);
  if (inner < 1) canvas.pop();
  if (n.clip) canvas.pop_clip();
  if (n.cached) canvas.pop_layer();
  canvas.set_text_scale(text_scale);
  canvas.pop();
}

void SceneTree::draw(Canvas& canvas) {
  canvas.clear();
  canvas.set_text_scale(text_scale());
  draw_node(*_root, canvas);
}

void SceneTree::frame(double dt_sec, Canvas& canvas) {
  route_input();
  advance(dt_sec);
  free_queued();
  layout();
  watch_taps();
  draw(canvas);
}

// ---- groups ----

std::vector<Node*> SceneTree::group(std::string_view name) const {
  std::vector<Node*> all, out;
  collect(*_root, all);
  for (Node* n : all) {
    if (n->in_group(name) && !n->queued_for_deletion()) out.push_back(n);
  }
  return out;
}

void SceneTree::call_group(std::string_view name) {
  for (Node* n : group(name)) {
    if (!alive(n)) continue;
    for (const auto& [g, action] : n->_groups) {
      if (g == name && action) {
        auto fn = action;
        fn();
        break;
      }
    }
  }
}
