/*
 * Keeps a tree of owned nodes and gives them layout, timed work and coordinates. A parent places
 * its children from anchors, offsets and minimum sizes; the resulting `_rect` then feeds the
 * transforms used for window rectangles and hit tests. Entering and leaving a tree runs down the
 * whole subtree and sets or clears `_tree`, which text metrics need. A call to `advance` runs
 * timers, then tweens, then the process function, and does nothing for a node that is queued for
 * freeing or sits below one that is.
 */
#include "kit/node.h"

#include <algorithm>

#include "kit/scene_tree.h"

Node::Node(std::string node_name) : name(std::move(node_name)) {}

Node::~Node() {
  // Children go first, while their parent is still whole.
  while (!_children.empty()) _children.pop_back();
}

// ---- layout ----

void Node::set_rect(const Rect& r) {
  anchor_left = anchor_top = anchor_right = anchor_bottom = 0;
  offset_left = r.x;
  offset_top = r.y;
  offset_right = r.x + r.w;
  offset_bottom = r.y + r.h;
  // Set at once, so the size can be read before the next layout pass.
  _rect = r;
}

void Node::fill_parent(float margin) {
  anchor_left = anchor_top = 0;
  anchor_right = anchor_bottom = 1;
  offset_left = offset_top = margin;
  // Offsets count from the anchored edge, so the far sides need a negative margin to move inward.
  offset_right = offset_bottom = -margin;
}

void Node::center_in_parent(Vec2 s) {
  anchor_left = anchor_top = anchor_right = anchor_bottom = 0.5f;
  offset_left = -s.x / 2;
  offset_right = s.x / 2;
  offset_top = -s.y / 2;
  offset_bottom = s.y / 2;
  grow_h = grow_v = Grow::both;
}

// Call it only on a node in a tree. `fixed_text` on the node or on any ancestor selects the
// picture metrics.
const FontMetrics& Node::text_metrics() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (n->fixed_text) return _tree->picture_metrics();
  }
  return _tree->metrics();
}

Vec2 Node::min_size() const {
  const Vec2 c = content_min_size();
  return {std::max(c.x, min_size_custom.x), std::max(c.y, min_size_custom.y)};
}

// Widens a span shorter than `min`; with `Grow::both`, 0..40 and a minimum of 100 become -30..70.
static void grow_axis(float& lo, float& hi, float min, Grow grow) {
  const float have = hi - lo;
  if (have >= min) return;
  switch (grow) {
    case Grow::end:
      hi = lo + min;
      break;
    case Grow::begin:
      lo = hi - min;
      break;
    case Grow::both:
      lo -= (min - have) / 2;
      hi = lo + min;
      break;
  }
}

// Along x, a parent 400 wide with both anchors at 0.5 and offsets -50 and 50 gives 150..250,
// before any growth to the minimum size.
Rect Node::anchored_rect(Vec2 parent) const {
  float l = anchor_left * parent.x + offset_left;
  float r = anchor_right * parent.x + offset_right;
  float t = anchor_top * parent.y + offset_top;
  float b = anchor_bottom * parent.y + offset_bottom;
  const Vec2 min = min_size();
  grow_axis(l, r, min.x, grow_h);
  grow_axis(t, b, min.y, grow_v);
  return {l, t, r - l, b - t};
}

void Node::layout_children() {
  for (auto& child : _children) child->set_layout_rect(child->anchored_rect(size()));
}

// ---- tree ----

Node& Node::add_child(std::unique_ptr<Node> child) {
  Node& added = *child;
  child->_parent = this;
  _children.push_back(std::move(child));
  if (_tree) added.enter(_tree);
  return added;
}

std::unique_ptr<Node> Node::detach_child(Node& child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  _children.erase(it);
  // Leaves the tree while `_parent` is still set, so whatever `exited` runs can still walk up to
  // the old ancestors.
  if (out->_tree) out->exit();
  out->_parent = nullptr;
  return out;
}

Node* Node::find(std::string_view wanted) const {
  for (const auto& child : _children) {
    if (child->name == wanted) return child.get();
    if (Node* deeper = child->find(wanted)) return deeper;
  }
  return nullptr;
}

void Node::queue_free() {
  if (_queued) return;
  _queued = true;
  if (_tree) _tree->queue_node(*this);
}

bool Node::visible_in_tree() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (!n->visible) return false;
  }
  return true;
}

ProcessMode Node::effective_mode() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (n->process_mode != ProcessMode::inherit) return n->process_mode;
  }
  return ProcessMode::pausable;
}

bool Node::doomed() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (n->_queued) return true;
  }
  return false;
}

bool Node::can_process() const {
  if (doomed()) return false;
  return !(_tree && _tree->paused() && effective_mode() == ProcessMode::pausable);
}

void Node::enter(SceneTree* t) {
  _tree = t;
  _seq = t->next_seq();
  t->entered(*this);
  // Index loop: a listener of `entered` may add children.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->enter(t);
}

// Children leave before their parent, and `_tree` is cleared only after `exited` has been given
// the node.
void Node::exit() {
  for (auto& child : _children) child->exit();
  if (_tree) _tree->exited(*this);
  _tree = nullptr;
}

// ---- groups ----

void Node::add_to_group(const std::string& group, std::function<void()> action) {
  _groups.emplace_back(group, std::move(action));
}

bool Node::in_group(std::string_view group) const {
  return std::any_of(_groups.begin(), _groups.end(),
                     [&](const auto& g) { return g.first == group; });
}

// ---- time ----

Tween& Node::tween(std::string tag) {
  _tweens.push_back(std::make_unique<Tween>());
  _tweens.back()->tag = std::move(tag);
  return *_tweens.back();
}

Tween* Node::tagged_tween(std::string_view tag) const {
  for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it) {
    if ((*it)->tag == tag && (*it)->running()) return it->get();
  }
  return nullptr;
}

int Node::after(double secs, std::function<void()> fn, ProcessMode mode) {
  _timers.push_back({++_next_timer, secs, 0, std::move(fn), mode});
  return _next_timer;
}

int Node::after_frames(int frames, std::function<void()> fn, ProcessMode mode) {
  // At least 1, because `advance` reads a frame count of 0 as a timer in seconds.
  _timers.push_back({++_next_timer, 0, std::max(1, frames), std::move(fn), mode});
  return _next_timer;
}

void Node::cancel_timer(int id) {
  for (Timer& t : _timers) {
    // Marked rather than erased, since a callback may cancel while `advance` is walking the
    // vector; the sweep there removes it.
    if (t.id == id) t.dead = true;
  }
}

bool Node::runs(ProcessMode own, bool paused) const {
  if (!paused) return true;
  const ProcessMode m = own == ProcessMode::inherit ? effective_mode() : own;
  return m == ProcessMode::always;
}

void Node::advance(double dt_sec, bool paused) {
  if (doomed()) return;
  // Index loops over counts fixed at the start: work added by a callback
  // starts next frame, and the vectors may grow while we walk them.
  const size_t timers = _timers.size();
  for (size_t i = 0; i < timers && !_queued; ++i) {
    if (_timers[i].dead || !runs(_timers[i].mode, paused)) continue;
    bool due = false;
    if (_timers[i].frames > 0) {
      due = --_timers[i].frames == 0;
    } else {
      _timers[i].secs -= dt_sec;
      due = _timers[i].secs <= 0;
    }
    if (due) {
      // Marked dead and moved out before the call: the callback may add timers and reallocate the
      // vector, which would destroy a function still running inside it.
      _timers[i].dead = true;
      auto fn = std::move(_timers[i].fn);
      if (fn) fn();
    }
  }
  std::erase_if(_timers, [](const Timer& t) { return t.dead; });

  const size_t tweens = _tweens.size();
  for (size_t i = 0; i < tweens && !_queued; ++i) {
    // The tween lives on the heap, so this pointer holds even if a callback adds tweens and the
    // vector grows.
    Tween* tw = _tweens[i].get();
    if (tw->running() && runs(tw->mode(), paused)) tw->advance(dt_sec);
  }
  // Tweens that no longer run are destroyed here, so a reference from `tween` must not be kept
  // beyond that.
  std::erase_if(_tweens, [](const auto& tw) { return !tw->running(); });

  if (_process && !_queued && runs(ProcessMode::inherit, paused)) {
    auto fn = _process;  // the work may replace itself
    fn(dt_sec);
  }
}

// Mirrors the tests in `advance`: true when a timer, tween or process function would get time in
// this pause state.
bool Node::busy(bool paused) const {
  if (doomed()) return false;
  for (const Timer& t : _timers) {
    if (!t.dead && runs(t.mode, paused)) return true;
  }
  for (const auto& tw : _tweens) {
    if (tw->running() && runs(tw->mode(), paused)) return true;
  }
  return _process && runs(ProcessMode::inherit, paused);
}

// ---- drawing ----

Xform Node::local_xform() const {
  return Xform::turn_about(pivot, scale, rotation, _rect.pos());
}

Xform Node::global_xform() const {
  Xform xf = local_xform();
  // Each ancestor is applied after what is already gathered, so a point is carried from the node's
  // own units outward to the root's.
  for (const Node* n = _parent; n; n = n->_parent) xf = n->local_xform().then(xf);
  return xf;
}

Rect Node::global_rect() const {
  // The rectangle starts at 0, 0 because the node's position is already in its transform.
  return global_xform().apply(Rect{0, 0, _rect.w, _rect.h});
}

bool Node::covers(Vec2 window_point) const {
  return global_xform().covers({0, 0, _rect.w, _rect.h}, window_point);
}

std::vector<Node*> Node::draw_order() const {
  std::vector<Node*> out;
  out.reserve(_children.size());
  for (const auto& c : _children) out.push_back(c.get());
  // The sort is stable, so siblings with equal `z` keep their order in `_children`.
  std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->z < b->z; });
  return out;
}
