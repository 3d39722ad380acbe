#include "app/shell/screens.h"

#include "games/blackjack_screen.h"
#include "services/device/globals.h"
#include "ui/gallery_screen.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Blackjack", [](Globals& g) { return std::make_unique<BlackjackScreen>(g); });
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
}
