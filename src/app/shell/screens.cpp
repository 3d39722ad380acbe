#include "app/shell/screens.h"

#include "services/device/globals.h"
#include "ui/gallery_screen.h"
#include "ui/main_menu.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
  registry.add("Main", [](Globals& g) { return std::make_unique<MainMenu>(g); });
}
