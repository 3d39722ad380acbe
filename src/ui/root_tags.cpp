#include "ui/root_tags.h"

RootTags::RootTags() : Node("RootTags") {
  // Not a screen: the look must not box it, it draws nothing and takes no taps.
  marks.insert("layer");
  visible = false;
  taps = Taps::pass;
}

RootTags& RootTags::of(SceneTree& tree) {
  for (const auto& child : tree.root().children()) {
    if (auto* tags = dynamic_cast<RootTags*>(child.get())) return *tags;
  }
  return tree.root().add<RootTags>();
}

bool RootTags::flag(const SceneTree& tree, std::string_view name) {
  const Node& root = const_cast<SceneTree&>(tree).root();
  return root.marks.contains(name);
}

void RootTags::set_flag(SceneTree& tree, const std::string& name, bool on) {
  if (on) {
    tree.root().marks.insert(name);
  } else {
    tree.root().marks.erase(name);
  }
}

const Record* RootTags::value(SceneTree& tree, std::string_view name) {
  const RootTags& store = of(tree);
  auto it = store._values.find(name);
  return it == store._values.end() ? nullptr : &it->second;
}

void RootTags::set_value(SceneTree& tree, const std::string& name, Record value) {
  of(tree)._values[name] = std::move(value);
}
