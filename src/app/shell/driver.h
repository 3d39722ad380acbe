#pragma once
// The player's verbs, for code that plays the game: finding widgets by name
// or by the text they show, and raising taps, the back key and the
// background notice as the platform would. The test harness and the QA bot
// both drive the app through it; neither runs frames here.
#include <string_view>

#include "device/back.h"
#include "kit/scene_tree.h"

class Driver {
 public:
  Driver(SceneTree& tree, Back& back) : _tree(tree), _back(back) {}

  /// The first live node named `name`, or nullptr.
  Node* find(std::string_view name) const;
  /// The first visible label or button showing exactly `text`, or nullptr.
  Node* find_text(std::string_view text) const;
  /// A visible node named `target`, else `find_text(target)`.
  Node* find_target(std::string_view target) const;
  /// Whether `node` is in the tree, shown and staying: a tap can be aimed at it.
  static bool can_tap(const SceneTree& tree, const Node* node);
  /// Whether a tap on `node` would act now: `can_tap`, and what acts on it
  /// (the node, or the button holding it) `takes_taps`: neither disabled nor
  /// held by a tap guard. Code that taps for the player waits on it,
  /// bounded, rather than tapping what ignores the tap.
  static bool takes_taps(const SceneTree& tree, const Node* node);
  /// Whether a tap at the middle of `node` would reach it now (see `tap`).
  bool reachable(Node* node);
  /// Queues a press and a release at the middle of `node` for the next frame.
  /// False when the node is missing, hidden or going, or something else lies
  /// on top there (the taps are queued all the same when it exists); a tap
  /// on a label inside a button reaches the button.
  bool tap(Node* node);
  /// The node a tap at the middle of `node` would land on now (what stops
  /// taps there, after layout), or nullptr.
  Node* landing(Node* node);
  /// Queues a press and a release at `at` (window units) for the next frame,
  /// wherever it lands: the second tap of a quick double tap.
  void tap_at(Vec2 at);
  /// Queues `text` typed on a keyboard for the next frame (it goes to the
  /// field being typed into, if any). False when no field is typed into.
  bool type(std::string_view text);
  /// Queues Backspace, Enter or the back key as a keyboard gives them while
  /// a field is typed into (`text_erase`, `text_done`, `text_cancel`).
  bool type_key(InputEvent::Kind key);
  /// Queues the back key (the cancel action) for the next frame.
  void back() { _back.go_back(); }
  /// The app going to the background, answered at once.
  void app_paused() { _back.app_paused(); }

 private:
  SceneTree& _tree;
  Back& _back;
};
