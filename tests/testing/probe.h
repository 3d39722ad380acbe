#pragma once
// Reading what a screen shows, for tests driving the app through the harness.
#include <string>
#include <string_view>
#include <vector>

#include "kit/button.h"
#include "kit/label.h"
#include "kit/node.h"

namespace probe {

/// The text of the label named `name` under `root` ("<none>" when there is none).
inline std::string text(const Node* root, std::string_view name) {
  const Node* n = root ? root->find(name) : nullptr;
  if (const auto* l = dynamic_cast<const Label*>(n)) return l->text;
  if (const auto* b = dynamic_cast<const Button*>(n)) return b->text;
  return "<none>";
}

/// The names of the children of `parent` that are not on their way out, in order.
inline std::vector<std::string> child_names(const Node* parent) {
  std::vector<std::string> out;
  if (!parent) return out;
  for (const auto& c : parent->children()) {
    if (!c->queued_for_deletion()) out.push_back(c->name);
  }
  return out;
}

/// Whether the button can be tapped (present and enabled).
inline bool enabled(const Node* n) {
  const auto* b = dynamic_cast<const Button*>(n);
  return b && !b->disabled;
}

}  // namespace probe
