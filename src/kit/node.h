#pragma once
// The widget tree's one node type. A node owns its children, has a name for
// lookup, a rectangle laid out from anchors inside its parent, visibility,
// opacity, scale and turn about a pivot, a drawing order, a process mode, and owns its
// timers, tweens and signal connections, which all die with it. Widgets
// (labels, buttons, boxes...) are subclasses.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "kit/canvas.h"
#include "kit/geometry.h"
#include "kit/process_mode.h"
#include "kit/tween.h"

class SceneTree;
class FontMetrics;

/// Whether a node catches a press inside it ("stops taps") or is invisible to
/// hit-testing so that what lies below gets it ("lets taps through").
enum class Taps { pass, stop };

/// How a node that stops taps keeps taps that were not meant for it from
/// acting, when the tree waits before new things take taps (`SceneTree::
/// set_tap_wait`): a quick second tap lands where the first one changed the
/// screen, or a finger lifts a moment after a new screen showed.
enum class TapGuard {
  full,     ///< waits after it shows (enabled, visible, running) and after each tap on it
  on_show,  ///< waits after it shows only: repeated taps are the point (chips, steppers, lists)
  /// A machine's own play button, which the machine disables and enables
  /// again between plays (the claw's DROP, the dozer's lanes): waits after
  /// it shows on the screen and after each tap, but not when it is enabled
  /// again, where the moment of the touch is the play.
  play,
  /// A timing machine's play button that costs a stake (the claw's DROP):
  /// the moment of the touch is the play from the first moment it shows, so
  /// it never waits on showing, but a quick second tap is the same tap.
  after_tap,
  none,  ///< never waits: a timing game's tap, as often and as soon as the finger goes
};

/// Which way a node grows when its minimum size exceeds its laid-out size.
enum class Grow { end, begin, both };

/// Where a box child sits across the box when it does not fill it.
enum class Align { fill, begin, center, end };

/// How a node answers the cancel action: not at all, as an overlay (the one
/// opened last answers first), or after every overlay (the pause menu).
enum class CancelRole { none, overlay, last };

class Node {
 public:
  explicit Node(std::string name = "");
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  /// Called once on a screen as it is left, for the next screen or as the
  /// app closes, while every service it uses is still there: the place to
  /// store what it keeps (a destructor would do it late, and out of sight).
  virtual void leave() {}

  // ---- identity and looks ----
  std::string name;
  bool visible = true;
  float opacity = 1;
  Vec2 scale{1, 1};
  /// The turn of the node and everything it holds, in radians about the
  /// pivot, clockwise on screen. Layout ignores it: a turned node keeps its
  /// laid-out rectangle and is drawn, and hit, turned within it.
  float rotation = 0;
  /// The point (local units) that scaling and turning keep in place.
  Vec2 pivot{0, 0};
  /// Drawing order among siblings: higher draws later (on top), ties keep insertion order.
  int z = 0;
  ProcessMode process_mode = ProcessMode::inherit;
  Taps taps = Taps::pass;
  /// How the node waits before taking taps (buttons wait after each tap too).
  TapGuard tap_guard = TapGuard::on_show;
  /// Whether children outside the node's rectangle are cut off (and untappable).
  bool clip = false;
  /// Whether the node and what it holds are drawn as one cached layer: a
  /// picture made once and reused (moved, turned, faded) until what they
  /// draw changes. Worth it for a subtree that is costly to draw and changes
  /// less often than it moves; see `Canvas::push_layer`.
  bool cached = false;
  /// Whether the text the node and what it holds draw is part of a picture
  /// of fixed shape (a card's index, the numbers on a wheel) and keeps its
  /// size whatever the player's text size; such a node measures through
  /// `SceneTree::picture_metrics`.
  bool fixed_text = false;
  /// Free-form marks other layers keep on a node (e.g. "_boxed").
  std::set<std::string, std::less<>> marks;

  // ---- layout ----
  /// Anchors as fractions of the parent's size; offsets in units from them.
  float anchor_left = 0, anchor_top = 0, anchor_right = 0, anchor_bottom = 0;
  float offset_left = 0, offset_top = 0, offset_right = 0, offset_bottom = 0;
  /// A minimum size set by the screen (the content's own minimum also counts).
  Vec2 min_size_custom{0, 0};
  Grow grow_h = Grow::end, grow_v = Grow::end;
  /// In a box: whether the node takes a share of spare room along the box, and how big a share.
  bool stretch = false;
  float stretch_ratio = 1;
  /// In a box: where the node sits across it.
  Align cross = Align::fill;

  /// Places the node at `r` in its parent (anchors at the top left).
  void set_rect(const Rect& r);
  /// Covers the parent, less `margin` on every side.
  void fill_parent(float margin = 0);
  /// A box of `size` centred on the parent's centre.
  void center_in_parent(Vec2 size);
  /// The laid-out rectangle in the parent's units.
  const Rect& rect() const { return _rect; }
  Vec2 size() const { return _rect.size(); }
  /// The larger of the custom minimum and the content's own.
  Vec2 min_size() const;
  /// The content's own minimum size (text, children of a box...).
  virtual Vec2 content_min_size() const { return {0, 0}; }
  /// Sets the rectangle (used by parents that lay out their children).
  void set_layout_rect(const Rect& r) { _rect = r; }
  /// Lays out the children inside this node's size: anchors by default.
  virtual void layout_children();
  /// Where an anchored child goes inside `parent_size`.
  Rect anchored_rect(Vec2 parent_size) const;

  // ---- tree ----
  Node* parent() const { return _parent; }
  SceneTree* tree() const { return _tree; }
  /// How the node's text is measured: at the player's text size, or as
  /// drawn in a picture under a node with `fixed_text`. Only in a tree.
  const FontMetrics& text_metrics() const;
  bool in_tree() const { return _tree != nullptr; }
  /// Adds a child (on top of its siblings of the same `z`) and returns it.
  Node& add_child(std::unique_ptr<Node> child);
  template <typename T, typename... A>
  T& add(A&&... args) {
    return static_cast<T&>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
  }
  /// Adds a widget made elsewhere (by a factory) and returns it.
  template <typename T>
  T& adopt(std::unique_ptr<T> child) {
    return static_cast<T&>(add_child(std::move(child)));
  }
  /// Takes a child out of the tree and hands it back; nullptr when not a child.
  std::unique_ptr<Node> detach_child(Node& child);
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  /// The first descendant (depth first) with that name, or nullptr.
  Node* find(std::string_view name) const;
  /// Removes the node at the end of the frame; until then it takes no input
  /// and runs no timers, so a callback may free its own screen safely.
  void queue_free();
  bool queued_for_deletion() const { return _queued; }
  /// Queued for deletion itself or through an ancestor.
  bool doomed() const;
  /// Visible, and so are all its ancestors.
  bool visible_in_tree() const;
  /// The mode after resolving `inherit` up the tree.
  ProcessMode effective_mode() const;
  /// Whether timers, tweens and input reach the node now (the game's pause skips pausable ones).
  bool can_process() const;
  /// Order of entering the tree (later is larger).
  uint64_t entered_seq() const { return _seq; }

  // ---- groups ----
  /// Joins a named group; `action` is what calling the group does to this node.
  void add_to_group(const std::string& group, std::function<void()> action);
  bool in_group(std::string_view group) const;

  // ---- time ----
  /// A new tween owned by the node, started on the next frame.
  Tween& tween(std::string tag = "");
  /// The running tween with that tag, or nullptr.
  Tween* tagged_tween(std::string_view tag) const;
  /// A one-shot timer: `fn` after `secs` of the node's time. Returns an id for `cancel_timer`.
  int after(double secs, std::function<void()> fn, ProcessMode mode = ProcessMode::inherit);
  /// A one-shot timer counted in frames rather than seconds.
  int after_frames(int frames, std::function<void()> fn, ProcessMode mode = ProcessMode::inherit);
  void cancel_timer(int id);
  /// Per-frame work (seconds since the last frame); nullptr stops it.
  void set_process(std::function<void(double dt_sec)> fn) { _process = std::move(fn); }
  /// Runs timers, tweens and the per-frame work of this node only.
  void advance(double dt_sec, bool paused);
  /// Whether this node has timers, tweens or per-frame work that would run now.
  bool busy(bool paused) const;

  // ---- signals ----
  /// Connects `fn` to `signal` for as long as this node lives.
  template <typename... A, typename F>
  void listen(Signal<A...>& signal, F&& fn) {
    _connections.push_back(signal.connect(std::forward<F>(fn)));
  }

  // ---- input ----
  CancelRole cancel_role = CancelRole::none;
  /// Answers the cancel action; returns whether it was handled.
  std::function<bool()> on_cancel;
  virtual void pointer_down(Vec2 /*local*/) {}
  /// `inside`: the release happened inside the node.
  virtual void pointer_up(Vec2 /*local*/, bool /*inside*/) {}
  virtual void pointer_drag(Vec2 /*local*/, Vec2 /*delta*/) {}
  /// The press was taken over (by a scrolling list) or the node left the tree.
  virtual void pointer_cancel() {}
  virtual void set_hovered(bool /*on*/) {}
  /// Whether a tap on the node would act now: it stops taps, is shown and
  /// running, `enabled`, and no tap guard holds it. Code that taps for the
  /// player (tests, the QA bot) waits on this.
  bool takes_taps() const;
  /// Whether only a tap guard keeps the node from taking taps now: it is
  /// shown and enabled, but has not been so for long enough, was tapped a
  /// moment ago, or sits inside a node holding taps (`hold_taps`).
  bool tap_guarded() const;
  /// Whether the node itself would act on a tap (a disabled button would not).
  virtual bool enabled() const { return true; }
  /// What tells the node apart to a finger besides its place: its name (and
  /// a button's text). A node rebuilt with the same one in the same place
  /// keeps the tap guard's wait of the one it replaces.
  virtual std::string tap_identity() const { return name; }
  /// Takes no taps in this node or anything in it for `secs` of the tree's
  /// time (never shortens a hold): while cards land, say. What runs while
  /// the game is paused inside it (the pause menu) is not held.
  void hold_taps(double secs);
  /// Takes no taps in this node or anything in it until `release_taps`
  /// (what runs while the game is paused inside it is not held): while what
  /// a tap did waits for its write, say. Unlike disabling its buttons, this
  /// changes nothing they mean, so their tap guards' waits run on: a button
  /// rebuilt in its place when the hold ends keeps the wait it had.
  void hold_taps_until_released() { _held_open_ended = true; }
  void release_taps() { _held_open_ended = false; }
  /// Whether `hold_taps` or `hold_taps_until_released` holds the node now.
  bool holding_taps() const;
  /// A tap on the node has acted: with `TapGuard::full` it waits again.
  void tapped();
  /// Whether the node scrolls by drag and wheel (takes over drags from its children).
  virtual bool scrolls() const { return false; }
  virtual void wheel(float /*steps*/) {}

  // ---- drawing ----
  /// Draws the node itself in local units ((0, 0) is its top-left); never changes state.
  virtual void draw(Canvas& /*canvas*/) const {}
  /// The node's own transform: scale, then turn, about the pivot, then position.
  Xform local_xform() const;
  /// From local units to window units.
  Xform global_xform() const;
  /// The node's rectangle in window units (the upright box around it when turned).
  Rect global_rect() const;
  /// Whether `window_point` lies on the node's rectangle as drawn (turned with it).
  bool covers(Vec2 window_point) const;
  /// The opacity the node's children are drawn at, over the node's own (a
  /// greyed button's inner texts); 1 by default.
  virtual float children_opacity() const { return 1.0f; }
  /// Children in drawing order.
  std::vector<Node*> draw_order() const;

 private:
  friend class SceneTree;
  void enter(SceneTree* tree);
  void exit();

  struct Timer {
    int id;
    double secs;
    int frames;  // > 0: counted in frames
    std::function<void()> fn;
    ProcessMode mode;
    bool dead = false;
  };
  bool runs(ProcessMode own, bool paused) const;
  /// Stops taps, is shown and running.
  bool shown_for_taps() const;
  /// And enabled: ready for a tap but for the guard.
  bool open_to_taps() const;
  /// Notes, once a frame, whether the node is open to taps; when it has just
  /// opened, the wait of its guard starts at `now`.
  void watch_taps(double now, double wait);
  /// Whether some node from here up holds taps for the whole subtree.
  bool held_by_ancestor() const;

  Node* _parent = nullptr;
  SceneTree* _tree = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  Rect _rect;
  bool _queued = false;
  uint64_t _seq = 0;
  std::vector<std::pair<std::string, std::function<void()>>> _groups;
  std::vector<std::unique_ptr<Tween>> _tweens;
  std::vector<Timer> _timers;
  int _next_timer = 0;
  std::function<void(double)> _process;
  std::vector<Connection> _connections;
  // The tap guard: whether the node was open to taps when last watched, the
  // tree time from which it takes them, and the end of its own hold.
  bool _open_seen = false;
  double _takes_from = 0;
  double _hold_until = -1;
  bool _held_open_ended = false;
};
