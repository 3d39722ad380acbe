#pragma once
// Flags that live on the window's root for the whole run, outside any
// screen, kept as marks on the tree's root (`root().marks`): `yard_seen`
// (the main menu or the yard has been shown this run). They survive every
// screen change and go with the window. (The door picked in the yard is not
// one of them, nor whether the free game's visit is the day's gift:
// navigation keeps the door, `Navigator::pick_door`, and a game screen's
// factory hands it over.)
#include <string>
#include <string_view>

#include "kit/scene_tree.h"

class RootTags {
 public:
  static constexpr const char* YARD_SEEN = "yard_seen";

  /// Whether the flag is set on the root.
  static bool flag(const SceneTree& tree, std::string_view name);
  /// Sets (`on`) or clears the flag on the root.
  static void set_flag(SceneTree& tree, const std::string& name, bool on = true);
};
