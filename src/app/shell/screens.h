#pragma once
// Every scene the app can open, by name.
#include "device/screen_registry.h"

/// Adds the factory of every screen, overlay and shared widget.
void register_screens(ScreenRegistry& registry);
/// Adds the screen of every game of the catalog under its scene, each built
/// by the `make_<id>_screen` of its own folder (the list is made by CMake).
void register_game_screens(ScreenRegistry& registry);
