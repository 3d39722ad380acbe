#pragma once
// Values that live on the window's root for the whole run, outside any
// screen. Two kinds:
// - flags, kept as marks on the tree's root (`root().marks`): `yard_seen`
//   (the main menu or the yard has been shown this run) and `salvage_free`
//   (the next salvage visit is the daily free box; the salvage screen takes
//   it away when it reads it);
// - valued tags, kept in a hidden store node hung on the root on first use:
//   `pick`, the door record last picked in the yard, which the game screens
//   read for their stakes. It is never removed, so a later visit without a
//   new pick reuses it.
// Both survive every screen change and go with the window.
#include <map>
#include <string>
#include <string_view>

#include "kit/node.h"
#include "kit/scene_tree.h"
#include "services/record.h"

class RootTags : public Node {
 public:
  static constexpr const char* PICK = "pick";
  static constexpr const char* YARD_SEEN = "yard_seen";
  static constexpr const char* SALVAGE_FREE = "salvage_free";

  // ---- flags ----
  /// Whether the flag is set on the root.
  static bool flag(const SceneTree& tree, std::string_view name);
  /// Sets (`on`) or clears the flag on the root.
  static void set_flag(SceneTree& tree, const std::string& name, bool on = true);

  // ---- valued tags ----
  /// The tag's value, or nullptr when it has never been set.
  static const Record* value(SceneTree& tree, std::string_view name);
  /// Sets (or replaces) the tag's value.
  static void set_value(SceneTree& tree, const std::string& name, Record value);

  /// The store node itself; made and hung on the root on first use.
  static RootTags& of(SceneTree& tree);
  RootTags();

 private:
  std::map<std::string, Record, std::less<>> _values;
};
