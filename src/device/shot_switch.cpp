#include "device/shot_switch.h"

void ShotSwitch::arm() {
  if (_armed) return;  // one picture per run
  for (const auto& a : _args) {
    if (!a.starts_with("--shot=")) continue;
    _armed = true;
    const std::string path = a.substr(7);
    // On the root, so the picture is taken even if the screen changes first.
    _tree.root().after_frames(
        3,
        [this, path] {
          if (_hook) _hook(path);
        },
        ProcessMode::always);
    return;
  }
}
