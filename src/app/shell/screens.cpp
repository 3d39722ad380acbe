#include "app/shell/screens.h"

#include "device/globals.h"
#include "games/cards/card_gallery.h"
#include "games/common/bet_bar_gallery.h"
#include "games/common/pause_menu.h"
#include "ui/controls_screen.h"
#include "ui/gallery_screen.h"
#include "ui/glombyard_screen.h"
#include "ui/goals_screen.h"
#include "ui/history_screen.h"
#include "ui/icon_screen.h"
#include "ui/ledger_screen.h"
#include "ui/main_menu.h"
#include "ui/odds_board.h"
#include "ui/overlay_host.h"
#include "ui/settings_screen.h"
#include "ui/workshop_screen.h"
#include "ui/yard_screen.h"

namespace {
// An overlay (or the pause menu) on a plain screen of its own, for opening it
// alone by its scene name and looking at it: --screen=SettingsScreen.
template <typename F>
ScreenRegistry::Factory hosted(F add_overlay) {
  return [add_overlay](Globals& g) {
    return std::make_unique<OverlayHost>(g,
                                         [&g, add_overlay](Node& host) { add_overlay(g, host); });
  };
}
}  // namespace

void register_screens(ScreenRegistry& registry) {
  register_game_screens(registry);
  registry.add("Gallery", [](Globals& g) { return std::make_unique<GalleryScreen>(g); });
  registry.add("Main", [](Globals& g) { return std::make_unique<MainMenu>(g); },
               {{"--panel=settings", "opens the settings over the menu"},
                {"--panel=controls", "opens the controls over the menu"},
                {"--demo=human", "lets the QA bot of --bot= play"}});
  registry.add("CardGallery", [](Globals& g) { return std::make_unique<CardGallery>(g); });
  registry.add("BetBarGallery", [](Globals& g) { return std::make_unique<BetBarGallery>(g); });
  registry.add("PauseMenu", hosted([](Globals& g, Node& host) { host.add<PauseMenu>(g).open(); }));
  registry.add("ControlsScreen",
               hosted([](Globals& g, Node& host) { host.add<ControlsScreen>(g); }));
  registry.add("SettingsScreen",
               hosted([](Globals& g, Node& host) { host.add<SettingsScreen>(g); }));
  registry.add("Ledger", hosted([](Globals& g, Node& host) { host.add<LedgerScreen>(g); }));
  registry.add("History", hosted([](Globals& g, Node& host) { host.add<HistoryScreen>(g); }));
  registry.add("OddsBoard", hosted([](Globals& g, Node& host) { host.add<OddsBoard>(g); }));
  registry.add("Yard", [](Globals& g) { return std::make_unique<YardScreen>(g); },
               {{"--stay", "stays in the yard with a hand open, instead of going back to it"}});
  registry.add("GoalsScreen", hosted([](Globals& g, Node& host) { host.add<GoalsScreen>(g); }));
  registry.add("WorkshopScreen",
               hosted([](Globals& g, Node& host) { host.add<WorkshopScreen>(g); }),
               {{"--tab=NAME", "opens the workshop at that tab: yard, tools, rooms or look"}});
  registry.add("Glombyard", hosted([](Globals& g, Node& host) { host.add<Glombyard>(g); }));
  registry.add("Icon", [](Globals& g) { return std::make_unique<IconScreen>(g); },
               {{IconScreen::MASKABLE, "draws the icon for launchers that cut it to a shape"}});
}
