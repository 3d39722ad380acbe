#pragma once
// What the yard tests share: a harness over a temporary user folder, stand-in
// screens for the scenes this build may not have yet, and readings of the
// plate list as the player sees it.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/harness.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/scroll.h"
#include "testing/temp_folder.h"
#include "ui/plate.h"
#include "ui/root_tags.h"

namespace yard_world {

/// An empty screen or overlay registered under `scene`, so a tap that opens
/// it can be seen landing there.
inline void stand_in(Harness& h, const std::string& scene) {
  h.app().registry().add(scene, [](Globals&) { return std::make_unique<Node>(); });
}

/// The name of the current screen ("" for none).
inline std::string current(Harness& h) {
  Node* screen = h.nav().screen();
  return screen ? screen->name : "";
}

/// The buttons of the plate list, top to bottom.
inline std::vector<Button*> plates(Harness& h) {
  std::vector<Button*> out;
  auto* list = dynamic_cast<Scroll*>(h.find("Plates"));
  if (!list) return out;
  for (const auto& child : list->content().children()) {
    if (auto* b = dynamic_cast<Button*>(child.get())) out.push_back(b);
  }
  return out;
}

/// The texts of the plate list, top to bottom.
inline std::vector<std::string> plate_texts(Harness& h) {
  std::vector<std::string> out;
  for (Button* b : plates(h)) out.push_back(b->text);
  return out;
}

/// The text of the label named `name` inside `plate` ("" when missing).
inline std::string part(const Node* plate, const std::string& name) {
  auto* l = plate ? dynamic_cast<const Label*>(plate->find(name)) : nullptr;
  return l ? l->text : "";
}

/// The door last picked in the yard, or null before any pick.
inline Record picked(Harness& h) {
  return h.nav().picked_door();
}

/// Whether the root flag is set.
inline bool flag(Harness& h, const char* name) {
  return RootTags::flag(h.tree(), name);
}

}  // namespace yard_world
