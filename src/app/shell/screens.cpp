#include "app/shell/screens.h"

#include "app/shell/overlay_host.h"
#include "services/device/globals.h"
#include "ui/gallery_screen.h"
#include "ui/glombyard_screen.h"
#include "ui/goals_screen.h"
#include "ui/main_menu.h"
#include "ui/workshop_screen.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
  registry.add("Main", [](Globals& g) { return std::make_unique<MainMenu>(g); });
  registry.add("GoalsScreen", overlay_on_plain_host<GoalsScreen>());
  registry.add("WorkshopScreen", overlay_on_plain_host<WorkshopScreen>());
  registry.add("Glombyard", overlay_on_plain_host<Glombyard>());
}
