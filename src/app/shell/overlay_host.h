#pragma once
// A plain holder of one overlay over the concrete, so that an overlay can be
// opened by its scene name: from the command line (--screen=, pictured with
// --shot=) it is a screen of its own and stays when the overlay closes; added
// over another screen (the main menu builds its overlays by scene name) it
// covers that screen and goes together with its overlay, so the screen sees
// the holder leave when the overlay does.
#include <memory>

#include "services/device/art.h"
#include "services/device/globals.h"
#include "services/device/screen_registry.h"
#include "ui/overlay.h"

/// The drawing order of the holder among the covered screen's children.
inline constexpr int OVERLAY_Z = 50;

/// A factory of the holder (the fill, then an overlay of type `T`).
template <typename T>
ScreenRegistry::Factory overlay_on_plain_host() {
  return [](Globals& g) {
    auto host = std::make_unique<Node>("OverlayHost");
    host->fill_parent();
    // Above whatever the covered screen draws on top of its own widgets.
    host->z = OVERLAY_Z;
    g.art.fill(*host);
    Overlay& overlay = host->adopt(std::make_unique<T>(g));
    Node* raw = host.get();
    host->listen(overlay.closed(), [raw, &g] {
      if (raw->parent() != &g.tree.root()) raw->queue_free();
    });
    return host;
  };
}
