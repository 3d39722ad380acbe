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

void RootTags::set(const std::string& tag, Record value) {
  _tags[tag] = std::move(value);
}

const Record* RootTags::get(std::string_view tag) const {
  auto it = _tags.find(tag);
  return it == _tags.end() ? nullptr : &it->second;
}

void RootTags::remove(std::string_view tag) {
  if (auto it = _tags.find(tag); it != _tags.end()) _tags.erase(it);
}
