#include "ui/overlay_host.h"

#include "device/art.h"
#include "device/shot_switch.h"

OverlayHost::OverlayHost(Globals& g, const std::function<void(Node& host)>& add_overlay)
    : Node("OverlayHost") {
  g.art.fill(*this);
  add_overlay(*this);
  // Always: an open pause menu has the game paused.
  after(
      SETTLE_SECS, [this, &g] { g.shot.arm(); }, ProcessMode::always);
}
