#include "app/shell/screens.h"

#include "services/device/globals.h"
#include "ui/gallery_screen.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
}
