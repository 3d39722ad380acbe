/*
 * Finds nodes by walking the scene tree and turns a player's actions into input events pushed to
 * that tree. A tap goes through three questions: whether the node can be aimed at, whether its
 * middle is uncovered, and where that middle lies after layout. No frame is run here, so the
 * caller must run one before looking for the effect.
 */
#include "app/shell/driver.h"

#include <functional>

#include "kit/button.h"
#include "kit/label.h"

namespace {
// Depth first, a parent before its children. The starting node itself is not matched, and a node
// queued for deletion hides its whole subtree.
Node* search(const Node& n, const std::function<bool(const Node&)>& match) {
  for (const auto& c : n.children()) {
    if (c->queued_for_deletion()) continue;
    if (match(*c)) return c.get();
    if (Node* deeper = search(*c, match)) return deeper;
  }
  return nullptr;
}
}  // namespace

Node* Driver::find(std::string_view name) const {
  return search(_tree.root(), [&](const Node& n) { return n.name == name; });
}

Node* Driver::find_text(std::string_view text) const {
  return search(_tree.root(), [&](const Node& n) {
    if (!n.visible_in_tree()) return false;
    if (auto* l = dynamic_cast<const Label*>(&n)) return l->text == text;
    if (auto* b = dynamic_cast<const Button*>(&n)) return b->text == text;
    return false;
  });
}

Node* Driver::find_target(std::string_view target) const {
  // Visibility is part of the match, so a hidden node of that name does not end the search before
  // a visible one.
  Node* named =
      search(_tree.root(), [&](const Node& n) { return n.name == target && n.visible_in_tree(); });
  return named ? named : find_text(target);
}

bool Driver::can_tap(const SceneTree& tree, const Node* node) {
  // The tree is asked whether the node is alive before anything is read from it.
  return node && tree.alive(node) && node->visible_in_tree() && !node->doomed();
}

bool Driver::takes_taps(const SceneTree& tree, const Node* node) {
  if (!can_tap(tree, node)) return false;
  // What acts on the tap: the node itself, or what holds it (a label that
  // lets taps through, inside its button).
  for (const Node* n = node; n; n = n->parent()) {
    // The nearest node that stops taps decides, and those above it have no say.
    if (n->taps == Taps::stop) return n->takes_taps();
  }
  return true;
}

bool Driver::reachable(Node* node) {
  if (!can_tap(_tree, node)) return false;
  // Positions may be out of date until layout has run, and the hit test below depends on them.
  _tree.layout();
  // Reached when the tap lands on the node, inside it, or on what holds it
  // (a label that lets taps through, inside its button).
  const Node* top = _tree.hit(node->global_rect().center());
  bool reached = false;
  for (const Node* n = top; n; n = n->parent()) reached = reached || n == node;
  // Tried when the first walk fails: a label's tap may land on the button around it.
  for (const Node* n = node; n && top && !reached; n = n->parent()) reached = n == top;
  return reached;
}

Node* Driver::landing(Node* node) {
  if (!can_tap(_tree, node)) return nullptr;
  _tree.layout();
  return _tree.hit(node->global_rect().center());
}

void Driver::tap_at(Vec2 at) {
  InputEvent e;
  e.pos = at;
  e.kind = InputEvent::Kind::press;
  _tree.push_input(e);
  e.kind = InputEvent::Kind::release;
  _tree.push_input(e);
}

bool Driver::tap(Node* node) {
  if (!can_tap(_tree, node)) return false;
  // Asked before the tap is pushed; its layout also brings the middle used next up to date.
  const bool reached = reachable(node);
  tap_at(node->global_rect().center());
  return reached;
}

bool Driver::type(std::string_view text) {
  InputEvent e;
  e.kind = InputEvent::Kind::text;
  e.text = std::string(text);
  _tree.push_input(e);
  return _tree.typing() != nullptr;
}

bool Driver::type_key(InputEvent::Kind key) {
  _tree.push_input(event_of(key));
  return _tree.typing() != nullptr;
}
