#include "games/common/bet_bar_gallery.h"

#include "base/text.h"
#include "device/art.h"
#include "device/console.h"
#include "device/shot_switch.h"
#include "games/common/bet_bar.h"
#include "kit/label.h"

BetBarGallery::BetBarGallery(Globals& g) : Node("BetBarGallery") {
  Art& art = g.art;
  art.fill(*this);
  Label& title = adopt(art.label("BET BAR", 72));
  title.set_rect({0, 70, Art::BASE_W, 100});
  Label& balance = adopt(art.label(text::num(g.services.bank.glomb()) + " GLOMB", 56, "mono"));
  balance.name = "Balance";
  balance.set_rect({0, 200, Art::BASE_W, 80});

  BetBar& bar = add<BetBar>(g);
  bar.anchor_left = 0;
  bar.anchor_right = 1;
  bar.anchor_top = bar.anchor_bottom = 1;
  bar.offset_left = 60;
  bar.offset_right = -60;
  bar.offset_top = bar.offset_bottom = -60;
  bar.grow_v = Grow::begin;
  bar.setup(Record{{"min", 5}, {"max", 50}, {"chips", {5, 10, 25}}}, "DEAL", "GALLERY");

  g.console.ready("bet_bar_gallery");
  g.shot.arm();
}
