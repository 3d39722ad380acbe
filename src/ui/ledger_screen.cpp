#include "ui/ledger_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/saturating.h"
#include "base/text.h"
#include "core/catalog/games.h"
#include "core/progression/ledger.h"
#include "core/progression/odds.h"
#include "device/art.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/scene_tree.h"
#include "ui/chart_view.h"
#include "ui/history_screen.h"
#include "ui/luck_text.h"

namespace {
constexpr float SIDE = 50;
// Room kept between the rust bars of neighbouring columns.
constexpr float BAR_GAP = 14;
constexpr float NOTE_SIZE = 28;

struct Line {
  std::string game;
  LedgerEntry entry;
};

// The fixed games first, then every other game the ledger holds, in its order.
std::vector<Line> ledger_lines(const Save& save) {
  std::vector<Line> lines;
  const std::vector<std::string> fixed = LedgerScreen::fixed_rows();
  for (const std::string& game : fixed) lines.push_back({game, Ledger::entry(save, game)});
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return lines;
  for (const auto& [game, value] : ledger->items()) {
    if (std::find(fixed.begin(), fixed.end(), game) == fixed.end())
      lines.push_back({game, Ledger::entry(save, game)});
  }
  return lines;
}

Box& table_row(Box& table, const std::string& name, Art& art,
               const std::vector<std::pair<std::string, const char*>>& cells, float size,
               float opacity) {
  Box& row = table.add<Box>(name, Axis::horizontal);
  for (size_t i = 0; i < cells.size(); ++i) {
    Label& cell = row.adopt(art.label(cells[i].first, size, "mono", cells[i].second));
    cell.h_align = i == 0 ? HAlign::left : HAlign::right;
    cell.min_size_custom.x = LedgerScreen::COLS[i];
    cell.shrink = true;  // a figure of many digits keeps to its column
    cell.color = cell.color.faded(opacity);
  }
  return row;
}

const char* net_colour(int64_t net) {
  return net < 0 ? "rust" : "sand";
}
}  // namespace

std::vector<std::string> LedgerScreen::fixed_rows() {
  std::vector<const GameInfo*> fixed;
  for (const GameInfo& game : Games::all())
    if (game.ledger_row) fixed.push_back(&game);
  std::stable_sort(fixed.begin(), fixed.end(), [](const GameInfo* a, const GameInfo* b) {
    return *a->ledger_row < *b->ledger_row;
  });
  std::vector<std::string> ids;
  for (const GameInfo* game : fixed) ids.push_back(game->id);
  return ids;
}

LedgerScreen::LedgerScreen(Globals& g) : Overlay("Ledger") {
  Art& art = g.art;
  Services& s = g.services;
  art.fill(*this);

  Box& column = add<Box>("Column", Axis::vertical, 40);
  column.anchor_right = 1;
  column.offset_left = SIDE;
  column.offset_right = -SIDE;
  column.offset_top = column.offset_bottom = 150;
  column.adopt(art.label("LEDGER", 96)).name = "Title";

  Box& table = column.add<Box>("Table", Axis::vertical, 22);
  table_row(table, "Header", art,
            {{"GAME", "sand"}, {"HANDS", "sand"}, {"IN", "sand"}, {"OUT", "sand"}, {"NET", "sand"}},
            HEADER_SIZE, 0.6f);
  LedgerEntry all;
  for (const Line& line : ledger_lines(s.save)) {
    const LedgerEntry& e = line.entry;
    table_row(table, "Row_" + line.game, art,
              {{text::upper(line.game), "sand"},
               {std::to_string(e.hands), "sand"},
               {std::to_string(e.in), "sand"},
               {std::to_string(e.out), "sand"},
               {text::signed_num(e.net()), net_colour(e.net())}},
              SIZE, 1);
    // A hand-edited save can hold figures at the top of the range.
    all.hands = saturating_add(all.hands, e.hands);
    all.in = saturating_add(all.in, e.in);
    all.out = saturating_add(all.out, e.out);
  }
  Box& rule = table.add<Box>("Rule", Axis::horizontal);
  for (size_t i = 0; i < COLS.size(); ++i) {
    Node& under = rule.add<Node>();
    under.min_size_custom = {COLS[i], 3};
    Panel& bar = under.add<Panel>("", art.color("rust"));
    bar.fill_parent();
    if (i > 0) bar.offset_left = BAR_GAP;  // the figures are right-aligned: bars meet them there
  }
  table_row(table, "Row_all", art,
            {{"ALL", "sand"},
             {std::to_string(all.hands), "sand"},
             {std::to_string(all.in), "sand"},
             {std::to_string(all.out), "sand"},
             {text::signed_num(all.net()), net_colour(all.net())}},
            SIZE, 1);

  const HouseTotal house = Odds::house_total(s);
  Label& vs = column.adopt(art.label("YOU VS THE HOUSE   " + text::signed_num(house.net), 40,
                                     "heavy", net_colour(house.net)));
  vs.name = "VsHouse";
  vs.h_align = HAlign::left;

  // The notes are one paragraph each: a wrapped label would close up the
  // wide gaps of the bank line, so that line is a label of its own.
  Box& notes = column.add<Box>("Notes", Axis::vertical);
  auto note = [&](const std::string& name, const std::string& text, bool wrap) -> Label& {
    Label& l = notes.adopt(art.label(text, NOTE_SIZE, "mono"));
    l.name = name;
    l.h_align = HAlign::left;
    l.wrap = wrap;
    return l;
  };
  if (house.has_luck)
    note("LuckNote",
         "on the games with a fixed edge you ran " + luck_text::phrase(house.luck) + ".", true);
  // What blackjack choices below the best gave up, once there is any.
  const double play_cost = Ledger::entry(s.save, "blackjack").play_cost;
  if (play_cost >= 0.05) {
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.1f", play_cost);
    note("PlayCost", std::string("PLAY COST ") + cost + ": blackjack choices below the best", true);
  }
  note("BankNote",
       "bank " + std::to_string(s.bank.glomb()) + "   ·   best ever " +
           std::to_string(s.bank.best()),
       false);
  notes.add<Node>().min_size_custom.y = g.tree.metrics().line_height(art.font("mono"), NOTE_SIZE);
  note("Promise", "no ads. no buying. every game's odds are on the ODDS board in the Yard.", true);

  // Luck against the odds as a picture.
  column.add<ChartPanel>(g);

  Box& stack = art.bottom_stack(*this);
  Box& buttons = stack.adopt(art.row());
  // Every round on record, with its sealed seed.
  Button& history = buttons.adopt(art.button("HISTORY"));
  history.name = "History";
  history.stretch = true;
  listen(history.pressed, [this, &g] { add<HistoryScreen>(g); });
  Button& back = buttons.adopt(art.button("BACK"));
  back.stretch = true;
  listen(back.pressed, [this] { close(); });
}
