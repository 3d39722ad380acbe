#pragma once
// Values that live on the window's root for the whole run, outside any
// screen: the door last picked (`pick`), whether the main menu or the yard
// has been shown (`yard_seen`), and whether the next salvage visit is the
// daily free box (`salvage_free`). The store is a hidden node hung on the
// tree's root on first use, so it survives every screen change and goes with
// the window; every screen reaches it through `RootTags::of(globals.tree)`.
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

  /// The tree's store, made and hung on the root the first time it is asked for.
  static RootTags& of(SceneTree& tree);

  RootTags();
  /// Sets (or replaces) the tag's value.
  void set(const std::string& tag, Record value);
  /// The tag's value, or nullptr when it is not set.
  const Record* get(std::string_view tag) const;
  /// Whether the tag is set (to any value, null included).
  bool has(std::string_view tag) const { return get(tag) != nullptr; }
  /// Takes the tag away; nothing happens when it is not set.
  void remove(std::string_view tag);

 private:
  std::map<std::string, Record, std::less<>> _tags;
};
