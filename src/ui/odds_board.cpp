#include "ui/odds_board.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/text.h"
#include "core/catalog/games.h"
#include "core/progression/ledger.h"
#include "core/progression/odds.h"
#include "device/art.h"
#include "device/shot_switch.h"
#include "kit/box.h"
#include "kit/label.h"
#include "kit/scroll.h"
#include "ui/luck_text.h"

namespace {
constexpr float SIDE = 60;
constexpr float TEXT_W = 960;

std::vector<std::string> board_order(const std::string& focus) {
  std::vector<std::string> order;
  for (const GameInfo& game : Games::all()) order.push_back(game.id);
  auto it = std::find(order.begin(), order.end(), focus);
  if (it != order.end()) std::rotate(order.begin(), it, it + 1);
  return order;
}
}  // namespace

OddsBoard::OddsBoard(Globals& g, std::string focus)
    : Overlay("OddsBoard"), _focus(std::move(focus)) {
  Art& art = g.art;
  art.fill(*this);

  Box& head = add_head(art, "ODDS", 16, SIDE, 120);
  head.offset_bottom = 120;
  Label& sub = head.adopt(
      art.label("what each game pays back over the long run.\nthe house edge is the part it keeps.",
                26, "mono"));
  sub.color = art.alpha("sand", 0.6f);

  Scroll& scroll = add<Scroll>("Scroll", 34);
  scroll.fade = art.color("bg");
  scroll.anchor_right = scroll.anchor_bottom = 1;
  scroll.offset_left = SIDE;
  scroll.offset_right = -SIDE;
  scroll.offset_top = 380;
  scroll.offset_bottom = -260;
  scroll.content().name = "List";
  for (const std::string& game : board_order(_focus)) add_entry(scroll.content(), g, game);

  Box& stack = art.bottom_stack(*this);
  Button& back = stack.adopt(art.button("BACK"));
  listen(back.pressed, [this] { close(); });
  g.shot.arm();
}

void OddsBoard::add_entry(Node& list, Globals& g, const std::string& game) {
  Art& art = g.art;
  Services& s = g.services;
  const char* colour = game == _focus ? "rust" : "sand";
  Box& entry = list.add<Box>("Odds_" + game, Axis::vertical, 6);

  std::string heading = text::upper(game);
  const double rtp = Odds::rtp(s, game);
  if (rtp >= 0) {
    char pays[64];
    std::snprintf(pays, sizeof pays, "   pays back %.1f%%", rtp * 100.0);
    heading += pays;
  }
  Label& head = entry.adopt(art.label(heading, 40, "heavy", colour));
  head.name = "Heading";
  head.h_align = HAlign::left;

  auto note = [&](const std::string& text, const char* c) -> Label& {
    Label& l = entry.adopt(art.label(text, 26, "mono", c));
    l.h_align = HAlign::left;
    l.wrap = true;
    l.min_size_custom.x = TEXT_W;
    return l;
  };
  note(Odds::line(s, game), "sand").name = "Line";

  if (auto luck = Odds::luck(s, game)) {
    const LedgerEntry bet = Ledger::entry(s.save, game);
    note("you bet " + std::to_string(bet.in) + ", got back " + std::to_string(luck->actual) +
             ". the odds said about " + std::to_string(luck->expected) + ": " +
             luck_text::phrase(luck->diff) + ".",
         colour)
        .name = "Luck";
  }
}
