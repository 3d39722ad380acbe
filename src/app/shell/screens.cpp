#include "app/shell/screens.h"

#include "services/device/globals.h"
#include "ui/gallery_screen.h"
#include "ui/yard_screen.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
  registry.add("Yard", [](Globals& g) { return std::make_unique<YardScreen>(g); });
}
