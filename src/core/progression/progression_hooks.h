#pragma once
// Connects the save store and the bank to the progression: the workshop
// record of every fresh save document, and the goal event of every payment.
#include <functional>
#include <string>

#include "services/services.h"

/// Where the day clock gets the device's local date (YYYY-MM-DD).
using DeviceDate = std::function<std::string()>;

/// Installs both hooks. Call before `services.start()`. The bank's goal
/// notes read the device date from `device_date` (tests pass their own clock).
void connect_progression(Services& services, DeviceDate device_date);

/// The same with the real local date.
void connect_progression(Services& services);
