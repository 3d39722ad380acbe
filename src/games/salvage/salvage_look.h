#pragma once
// What the salvage screen's drawings read each frame: the box in play, the
// clocks, and the state of the effects. The screen owns it and changes it;
// the views only read it, so a view never decides anything about play.
#include <optional>
#include <utility>

#include "core/machines/salvage.h"
#include "kit/geometry.h"

struct SalvageLook {
  /// The current box, or empty while the tier list is shown.
  std::optional<Salvage> box;
  /// Seconds since the current box was started (the needle's clock).
  double t = 0;
  /// Seconds of frame time since the screen was built: the pulse and flashes.
  double clock = 0;
  bool running = false;
  bool effects = false;

  /// The zone last hit, drawn over in sand until `flash_until` (on `clock`).
  std::pair<double, double> flashed{0, 0};
  double flash_until = -1;
  /// When the newest hit landed (on `clock`): its dial square grows a moment.
  double hit_at = -1;

  /// How far the lid is raised, and its opacity.
  float lid_lift = 0;
  float lid_alpha = 1;

  /// The colours the views draw in.
  Color ink, sand, rust;
};
