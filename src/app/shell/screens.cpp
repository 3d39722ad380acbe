#include "app/shell/screens.h"

#include "games/blackjack_screen.h"
#include "services/device/globals.h"
#include "ui/bet_bar_gallery.h"
#include "ui/card_gallery.h"
#include "ui/gallery_screen.h"

void register_screens(ScreenRegistry& registry) {
  registry.add("Blackjack", [](Globals& g) { return std::make_unique<BlackjackScreen>(g); });
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
  registry.add("CardGallery", [](Globals& g) { return std::make_unique<CardGallery>(g); });
  registry.add("BetBarGallery", [](Globals& g) { return std::make_unique<BetBarGallery>(g); });
}
