#pragma once
// A plain screen holding one overlay over the concrete, so that an overlay
// can be opened by its own name from the command line (and pictured with
// --shot=) without the screen it is normally laid over.
#include <memory>

#include "services/device/art.h"
#include "services/device/globals.h"
#include "services/device/screen_registry.h"

/// A factory of a bare screen (the fill, then an overlay of type `T`).
template <typename T>
ScreenRegistry::Factory overlay_on_plain_host() {
  return [](Globals& g) {
    auto host = std::make_unique<Node>("OverlayHost");
    g.art.fill(*host);
    host->adopt(std::make_unique<T>(g));
    return host;
  };
}
