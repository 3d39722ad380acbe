#pragma once
// A plain screen holding one overlay, so that each overlay can be opened on
// its own from the command line (--screen=SettingsScreen) and pictured with
// --shot=. The picture waits until opening motions have settled.
#include <functional>

#include "kit/node.h"
#include "services/device/globals.h"

class OverlayHost : public Node {
 public:
  /// How long after building the picture is taken.
  static constexpr double SETTLE_SECS = 0.25;
  /// A concrete screen on which `add_overlay` puts the overlay.
  OverlayHost(Globals& globals, const std::function<void(Node& host)>& add_overlay);
};
