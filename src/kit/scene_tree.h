#pragma once
// The window's widget tree: the root node, the game's pause, the input queue
// and its routing (taps, drags, wheel, the cancel action), the frame's passes
// (advance time, free queued nodes, lay out, draw) and named groups.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/signal.h"
#include "kit/canvas.h"
#include "kit/font_metrics.h"
#include "kit/input_event.h"
#include "kit/node.h"
#include "kit/scaled_metrics.h"

class SceneTree {
 public:
  /// A tree whose text is measured by `metrics` (which must outlive it).
  explicit SceneTree(const FontMetrics& metrics);
  ~SceneTree();

  Node& root() { return *_root; }
  /// How the tree's text is measured: at the player's text size.
  const FontMetrics& metrics() const { return _metrics; }
  /// The measures at the sizes asked for, for text that is part of a
  /// picture (a card's index, a wheel's numbers: see `Node::fixed_text`).
  const FontMetrics& picture_metrics() const { return _metrics.base(); }

  /// The player's text size: every text is measured and drawn `scale` times
  /// the size its widget asks for, and the tree lays itself out again.
  void set_text_scale(float scale) { _metrics.set_scale(scale); }
  float text_scale() const { return _metrics.scale(); }

  /// The window's size in canvas units; the root covers it.
  void set_size(Vec2 units);
  Vec2 size() const { return _size; }

  /// The game's pause: pausable nodes stop their time and take no input.
  void set_paused(bool on) { _paused = on; }
  bool paused() const { return _paused; }

  /// Queues an event for the next `route_input` (the event pump and code that
  /// raises actions, such as the back key, both come through here).
  void push_input(const InputEvent& event) { _input.push_back(event); }
  /// Whether events wait for the next `route_input`.
  bool has_input() const { return !_input.empty(); }
  /// Delivers every queued event.
  void route_input();
  /// Runs timers, tweens and per-frame work by `dt_sec` (paused nodes skip it).
  void advance(double dt_sec);
  /// Destroys the nodes queued for deletion.
  void free_queued();
  /// Lays out the whole tree from the root's size.
  void layout();
  /// Draws the tree into `canvas` (cleared first).
  void draw(Canvas& canvas);
  /// Lets every node that stops taps note whether it is open to them now,
  /// once a frame after layout: what has just shown starts its wait. Nodes
  /// added since are caught next time and wait from then.
  void watch_taps();
  /// One whole frame of the passes above.
  void frame(double dt_sec, Canvas& canvas);

  /// The time the tree has advanced since it was made.
  double now() const { return _now; }
  /// How long a node that stops taps waits, once it shows (and for buttons
  /// after each tap), before it takes taps; 0 (the default) never waits.
  void set_tap_wait(double secs) { _tap_wait = secs; }
  double tap_wait() const { return _tap_wait; }

  /// Whether anything would change on its own next frame (animations, timers,
  /// per-frame work, queued input or deletions): when not, the app may sleep.
  /// `apart_from`'s own timers, tweens and work do not count (its children's do).
  bool busy(const Node* apart_from = nullptr) const;

  /// The topmost node under `p` (window units) that stops taps, or nullptr.
  Node* hit(Vec2 p) const;
  /// Raises the cancel action: the overlay opened last answers first, then
  /// the nodes that answer last. A node answers while its parent shows, even
  /// when hidden itself. Returns whether some node handled it.
  bool cancel();

  /// Typing: `node` (a text field) takes the text events until it stops, or
  /// leaves the tree; the platform shows its keyboard meanwhile. While a node
  /// types, the cancel action gives the typing up instead of going back, and
  /// a press outside the node does too (before it acts on what it lands on).
  void start_typing(Node& node, std::function<void(const InputEvent&)> sink);
  /// Stops the typing of `node`, if it types.
  void stop_typing(const Node& node);
  /// The node being typed into, or nullptr.
  Node* typing() const { return _typing; }

  /// Members of a group, in the order they entered the tree.
  std::vector<Node*> group(std::string_view name) const;
  /// Runs the group action of every member.
  void call_group(std::string_view name);

  /// Announced for every node that enters the tree (after it is attached).
  Signal<Node&> node_entered;
  /// Announced when a button that fires on release has been tapped, after
  /// its own `pressed` (so a toggle that turns the sound off is already
  /// quiet): the click every such button makes is played from here.
  Signal<> button_tapped;
  /// Frames run since the tree was made.
  uint64_t frames() const { return _frames; }
  /// Whether `node` is in the tree now (and not destroyed).
  bool alive(const Node* node) const { return _live.contains(node); }

 private:
  /// Passes of `layout` at most before a frame is drawn.
  static constexpr int MAX_LAYOUT_PASSES = 4;
  /// The children's rectangles before a node lays them out (reused).
  std::vector<Rect> _rects;
  friend class Node;
  uint64_t next_seq() { return ++_seq; }
  void entered(Node& n);
  void exited(Node& n);
  void queue_node(Node& n) { _queued.push_back(&n); }

  /// A tap on `n` restarted its wait: so does the wait of its place.
  void spot_tapped(const Node& n);
  void press(const InputEvent& e);
  void move(const InputEvent& e);
  void release(const InputEvent& e);
  Node* hit_in(Node& n, const Xform& parent, Vec2 p) const;
  Node* scroller_above(Node* n) const;
  /// Lays out `n`'s subtree; whether any rectangle in it moved.
  bool layout_node(Node& n);
  void draw_node(const Node& n, Canvas& canvas) const;
  void collect(Node& n, std::vector<Node*>& out) const;

  /// Hands a typing event to the node typing (the cancel of a press outside).
  void type(const InputEvent& e);

  ScaledMetrics _metrics;
  std::unique_ptr<Node> _root;
  Node* _typing = nullptr;
  std::function<void(const InputEvent&)> _typing_sink;
  Vec2 _size{0, 0};
  bool _paused = false;
  std::deque<InputEvent> _input;
  std::vector<Node*> _queued;
  std::unordered_set<const Node*> _live;
  uint64_t _seq = 0;
  uint64_t _frames = 0;
  double _now = 0;
  double _tap_wait = 0;
  /// Whether some node waits for its tap guard (a later frame changes that).
  bool _guards_waiting = false;
  /// Where each node open to taps was at the last watch, and from when it takes them.
  struct TapSpot {
    Rect at;
    std::string id;
    double takes_from;
  };
  std::vector<TapSpot> _spots;

  // The press under way: the node that caught it, where it started.
  Node* _captured = nullptr;
  int _pointer = 0;  // the finger (or mouse) of that press
  Vec2 _press_at;
  Vec2 _last_pointer;
  bool _dragging = false;
  Node* _hovered = nullptr;
  bool _cancel_down = false;
};
