#include "ui/workshop_screen.h"

#include "base/text.h"
#include "device/console.h"
#include "device/shot_switch.h"

#include <algorithm>
#include <cctype>

#include "core/progression/yard_income.h"
#include "device/art.h"
#include "device/haptic.h"
#include "ui/level_up_plate.h"
#include "ui/shop_row.h"

namespace {

std::string text_of(int64_t n) {
  return std::to_string(n);
}

// The list sits between the lines under the title and the tabs at the bottom.
constexpr float LIST_TOP = 420;
constexpr float LIST_BOTTOM = 400;
constexpr float SIDE = 60;
}  // namespace

WorkshopScreen::WorkshopScreen(Globals& g) : Overlay("WorkshopScreen"), _g(g) {
  Art& art = g.art;
  auto rows = Unlocks::load();
  if (!rows.ok()) data_files::fail(rows.error);
  _rows = std::move(*rows.value);
  art.fill(*this);

  Box& head = add_head(art, "WORKSHOP", 14, SIDE, 90);
  _balance = &head.adopt(art.label("", 44, "mono"));
  _balance->name = "Balance";
  _level = &head.adopt(art.label("", 30, "mono", "rust"));
  _level->name = "LevelLine";
  _level->wrap = true;  // large totals make the line longer than the screen
  _note = &head.adopt(art.label("", 28, "mono"));
  _note->name = "Note";
  _note->min_size_custom.y = 40;  // keeps the lines still when a note appears

  _list = &add<Scroll>("List", Art::GAP);
  _list->fade = art.color("bg");
  _list->anchor_right = _list->anchor_bottom = 1;
  _list->offset_left = SIDE;
  _list->offset_right = -SIDE;
  _list->offset_top = LIST_TOP;
  _list->offset_bottom = -LIST_BOTTOM;

  Box& stack = art.bottom_stack(*this, SIDE);
  Box& tabs = stack.adopt(art.row());
  tabs.name = "Tabs";
  for (size_t i = 0; i < TABS.size(); ++i) {
    const std::string id = TABS[i].id;
    Button& b = tabs.adopt(art.button(TABS[i].caption, 34));
    b.name = "Tab_" + id;
    b.stretch = true;
    listen(b.pressed, [this, id] {
      _tab = id;
      _g.haptic.tick();
      rebuild();
    });
    _tab_buttons[i] = &b;
  }
  Button& back = stack.adopt(art.button("BACK"));
  listen(back.pressed, [this] { close(); });

  for (const auto& a : g.args) {
    if (a.starts_with("--tab=")) _tab = a.substr(6);
  }

  rebuild();
  g.console.ready("workshop");
  g.shot.arm();
}

void WorkshopScreen::rebuild() {
  Art& art = _g.art;
  Services& s = _g.services;
  for (const auto& row : _list->content().children()) row->queue_free();

  _balance->text = "GLOMB " + text::num(s.bank.glomb());
  const auto next = Workshop::next_level(s);
  const int64_t spent = record::int_or(Workshop::state(s), "spent", 0);
  _level->text = "CASINO LEVEL " + text_of(Workshop::level(s)) + "   ·   " +
                 (next ? "spent " + text_of(spent) + " of " + text_of(next->at) + " for the next"
                       : std::string("top level"));

  for (size_t i = 0; i < TABS.size(); ++i) {
    art.style_button(*_tab_buttons[i], _tab == TABS[i].id ? Accent::yes : Accent::no);
  }

  if (_tab == "yard") {
    yard_rows();
  } else if (_tab == "tools") {
    tool_rows();
  } else if (_tab == "rooms") {
    room_rows();
  } else {
    look_rows();
  }
  // Wrapped texts take their height from their width, known only after one
  // layout: lay out now so the frame draws the new rows at their true height.
  if (in_tree()) tree()->layout();
}

void WorkshopScreen::add_row(const Offer& offer) {
  Art& art = _g.art;
  const bool can_buy = offer.buyable && offer.cost <= _g.services.bank.glomb();
  Box& list = _list->content();
  // Rows queued for removal by this rebuild still count as children until the frame ends.
  int place = 0;
  for (const auto& c : list.children()) place += c->queued_for_deletion() ? 0 : 1;

  auto row = std::make_unique<ShopRow>(art, "Row_" + std::to_string(place), ShopRowSizes{});
  art.style_button(*row, can_buy ? Accent::yes : Accent::no);
  row->disabled = !can_buy;
  row->opacity = can_buy ? 1.0f : 0.5f;
  const Color strong = art.color(can_buy ? "rust" : "sand");
  row->title().text = offer.title;
  row->title().color = strong;
  row->detail().text = offer.detail;
  row->figure().text = offer.price;
  row->figure().color = strong;
  ShopRow& added = list.adopt(std::move(row));
  if (can_buy && offer.action) {
    listen(added.pressed, [this, action = offer.action] { bought(action()); });
  }
}

void WorkshopScreen::yard_rows() {
  Services& s = _g.services;
  const YardData data = YardIncome::config(s);
  const int64_t level = YardIncome::level(s);
  const int64_t rate = YardIncome::rate(level, data);

  if (const auto offer = YardIncome::rate_next(s)) {
    add_row({"YARD RATE   level " + text_of(level),
             "pays " + text_of(rate) + " an hour, next " +
                 text_of(YardIncome::rate(offer->level, data)),
             text_of(offer->price), true, [&s] { return YardIncome::buy_rate(s); }, offer->price});
  } else {
    add_row(
        {"YARD RATE", "top level   " + text_of(rate) + " glomb an hour", "MAX", false, nullptr, 0});
  }

  if (const auto offer = Workshop::cap_next(s)) {
    add_row({"YARD CAP   " + text_of(data.cap_hours) + " hours",
             "holds " + text_of(offer->hours) + " hours of income", text_of(offer->price), true,
             [&s] { return Workshop::buy_cap(s); }, offer->price});
  } else {
    add_row(
        {"YARD CAP", "top: holds " + text_of(data.cap_hours) + " hours", "MAX", false, nullptr, 0});
  }
}

void WorkshopScreen::tool_rows() {
  Services& s = _g.services;
  for (const ToolItem& tool : Workshop::config().tools) {
    const int64_t held = Workshop::count(s, tool.id);
    const bool full = held >= tool.max;
    add_row({text::upper(tool.name) + "   x" + text_of(held), tool.text,
             full ? "FULL" : text_of(tool.price), !full,
             [&s, id = tool.id] { return Workshop::buy_item(s, id); }, tool.price});
  }
}

void WorkshopScreen::room_rows() {
  Services& s = _g.services;
  const int64_t best = s.bank.best();
  const std::vector<int64_t> bought = Workshop::bought_rooms(s);
  const auto offer = Workshop::room_next(s, best, _rows);
  bool any = false;
  for (const DoorRow& row : _rows) {
    if (Unlocks::row_open(row, best, bought)) continue;
    any = true;
    std::string games;
    for (const Record& door : row.doors) {
      if (!games.empty()) games += ", ";
      games += text::upper(record::text_or(door, "game", ""));
    }
    const std::string label =
        row.doors.empty() ? std::string() : record::text_or(row.doors.front(), "label", "");
    const int64_t price = Workshop::room_price(row.at);
    const bool is_offer = offer && offer->at == row.at;
    std::string detail = "or free at best bank " + text_of(row.at);
    if (price > 0 && !is_offer) detail += "   ·   after the room above";
    add_row({games + "  ·  " + label, detail, price > 0 ? text_of(price) : "-", is_offer,
             [this, &s] { return Workshop::buy_room(s, _rows); }, price});
  }
  if (!any) add_row({"EVERY ROOM IS OPEN", "nothing left to buy here", "", false, nullptr, 0});
}

void WorkshopScreen::look_rows() {
  Services& s = _g.services;
  for (const LookKind kind : {LookKind::backs, LookKind::chips}) {
    const std::vector<std::string> owned = Workshop::owned(s, kind);
    const std::string in_use = Workshop::current(s, kind);
    for (const Look& look : Workshop::catalog(kind)) {
      const bool has = std::find(owned.begin(), owned.end(), look.id) != owned.end();
      const std::string price =
          has ? (look.id == in_use ? "IN USE" : "OWNED") : text_of(look.price);
      add_row({(kind == LookKind::backs ? "CARD BACK  " : "CHIP  ") + text::upper(look.name),
               has ? "pick it in Settings" : "cosmetic only", price, !has,
               [&s, kind, id = look.id] { return Workshop::buy_look(s, kind, id); }, look.price});
    }
  }
}

void WorkshopScreen::bought(const Purchase& result) {
  if (!result.ok) {
    _note->text = "not enough glomb";
    return;
  }
  _g.haptic.heavy();
  _note->text = "";
  rebuild();
  if (result.levelups.empty()) return;
  int64_t bonus = 0;
  for (const LevelUp& up : result.levelups) bonus += up.bonus;
  adopt(std::make_unique<LevelUpPlate>(_g.art, result.levelups.back().level, bonus));
}
