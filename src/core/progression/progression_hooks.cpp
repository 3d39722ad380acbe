#include "core/progression/progression_hooks.h"

#include "core/common/wall_clock.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"

void connect_progression(Services& services, DeviceDate device_date) {
  services.save.set_fresh_workshop(Workshop::fresh);
  services.bank.set_goal_note(
      [&services, device_date = std::move(device_date)](std::string_view event, int64_t n) {
        Goals::note(services, device_date(), event, n);
      });
}

void connect_progression(Services& services) {
  connect_progression(services, wall_clock::local_date);
}
