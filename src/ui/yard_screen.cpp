#include "ui/yard_screen.h"

#include "base/saturating.h"
#include "base/text.h"
#include "device/console.h"
#include "device/navigator.h"
#include "device/shot_switch.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/catalog/games.h"
#include "core/catalog/in_play.h"
#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/open_hand.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "kit/panel.h"
#include "ui/goal_track.h"
#include "ui/ledger_screen.h"
#include "ui/odds_board.h"
#include "ui/plate.h"
#include "ui/root_tags.h"

namespace {
constexpr float BALANCE_TOP = 130;
constexpr float BALANCE_SIZE = 110;
constexpr float GOAL_LINE_TOP = 285;
constexpr float TRACK_TOP = 350;

// The first and last whole number of a list, when it has any.
bool ends_of(const Record& list, int64_t& first, int64_t& last) {
  if (!list.is_array() || list.empty()) return false;
  if (!record::is_whole(list.front()) || !record::is_whole(list.back())) return false;
  first = record::as_whole(list.front());
  last = record::as_whole(list.back());
  return true;
}
// The figure `share` of the way from `from` to `to`, never outside the two.
// Worked in doubles: the gap between two saved figures may not fit a whole number.
int64_t between(int64_t from, int64_t to, float share) {
  const double v =
      static_cast<double>(from) +
      (static_cast<double>(to) - static_cast<double>(from)) * static_cast<double>(share);
  const int64_t lo = std::min(from, to), hi = std::max(from, to);
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return std::llround(v);
}
}  // namespace

std::string YardScreen::stakes_text(const Record& tier) {
  if (!tier.is_object()) return "";
  // The forms are told apart by which key is present, in this order.
  if (tier.contains("min")) {
    return std::to_string(record::int_or(tier, "min", 0)) + "\xE2\x80\x93" +
           std::to_string(record::int_or(tier, "max", 0));
  }
  if (tier.contains("bets")) {
    int64_t first = 0, last = 0;
    if (!ends_of(tier["bets"], first, last)) return "";
    return "bet " + std::to_string(first) + "\xE2\x80\x93" + std::to_string(last);
  }
  if (tier.contains("buy_in")) return "buy-in " + std::to_string(record::int_or(tier, "buy_in", 0));
  return "";
}

YardScreen::YardScreen(Globals& g) : Node("Yard"), _g(g) {
  Services& s = g.services;
  auto rows_file = Unlocks::load();
  if (!rows_file.ok()) data_files::fail(rows_file.error);
  const std::vector<DoorRow> rows = std::move(*rows_file.value);
  // Asking also empties a damaged slot, so no RESUME can lead nowhere.
  const std::string open_game = InPlay(s.save).game();

  const bool cold = !RootTags::flag(g.tree, RootTags::YARD_SEEN);
  RootTags::set_flag(g.tree, RootTags::YARD_SEEN);

  // The first showing of a run goes straight back into an open hand. The
  // switch waits one frame: this screen is still being built and placed.
  // Without that game's screen in the build, the yard shows with its RESUME.
  if (!open_game.empty() && cold && !g.has_arg("--stay") &&
      g.nav.has_scene(text::scene_of(open_game))) {
    after_frames(1, [&g, scene = text::scene_of(open_game)] { g.nav.switch_to(scene); });
    return;
  }

  g.art.fill(*this);
  const std::vector<int64_t> bought = Workshop::bought_rooms(s);
  build_balance();
  build_goal(s.bank.best(), rows, bought);
  build_plates(open_game, rows, bought);
  build_bar();

  g.console.ready("yard");
  g.shot.arm();
}

// ---- the figures at the top ----

void YardScreen::build_balance() {
  Art& art = _g.art;
  Settings& settings = _g.services.settings;
  const int64_t balance = _g.services.bank.glomb();
  const Record shown = settings.get_value("last_shown_bank");
  settings.set_value("last_shown_bank", balance);

  _balance = &adopt(art.label("GLOMB " + text::num(balance), BALANCE_SIZE));
  _balance->name = "Balance";
  // A fortune too long for the width is set smaller rather than cut off; the
  // wider of the two ends of a count-up decides.
  const int64_t from_shown = record::is_whole(shown) ? record::as_whole(shown) : balance;
  const FontMetrics& m = _g.tree.metrics();
  const float room = Art::BASE_W - 2 * SIDE;
  float widest = 0;
  for (int64_t end : {balance, from_shown}) {
    widest = std::max(widest, m.width(_balance->font, BALANCE_SIZE, "GLOMB " + text::num(end)));
  }
  if (widest > room) _balance->font_size = BALANCE_SIZE * room / widest;
  _balance->anchor_right = 1;
  _balance->offset_top = BALANCE_TOP;
  _balance->taps = Taps::pass;

  if (!record::is_whole(shown) || !art.effects_on()) return;
  const int64_t from = record::as_whole(shown);
  if (from == balance) return;
  _balance->text = "GLOMB " + text::num(from);
  Label* label = _balance;
  // Run on the share of the way, in doubles, so large balances land exactly.
  tween("count_up")
      .method(
          [label, from, balance](float share) {
            label->text = "GLOMB " + text::num(between(from, balance, share));
          },
          0, 1, COUNT_SECS)
      .call([label, balance] { label->text = "GLOMB " + text::num(balance); });
}

void YardScreen::build_goal(int64_t best, const std::vector<DoorRow>& rows,
                            const std::vector<int64_t>& bought) {
  Art& art = _g.art;
  const auto goal = Unlocks::next_goal(best, rows, bought);
  const std::string line = "best " + std::to_string(best) + "   \xC2\xB7   " +
                           (goal ? "next door at " + std::to_string(*goal) : "every door is open");
  Label& next = adopt(art.label(line, 30, "mono"));
  next.name = "NextDoor";
  next.anchor_right = 1;
  next.offset_top = GOAL_LINE_TOP;
  next.taps = Taps::pass;
  if (!goal) return;

  GoalTrack& track = add<GoalTrack>(art, best, *goal);
  track.anchor_right = 1;
  track.offset_left = SIDE;
  track.offset_right = -SIDE;
  track.offset_top = TRACK_TOP;
  track.offset_bottom = TRACK_TOP + GoalTrack::HEIGHT;
}

// ---- the plates ----

void YardScreen::build_plates(const std::string& open_game, const std::vector<DoorRow>& rows,
                              const std::vector<int64_t>& bought) {
  Art& art = _g.art;
  Services& s = _g.services;
  const int64_t best = s.bank.best();

  _plates = &add<Scroll>("Plates", Art::GAP);
  _plates->fade = art.color("bg");
  _plates->anchor_right = 1;
  _plates->anchor_bottom = 1;
  _plates->offset_left = SIDE;
  _plates->offset_right = -SIDE;
  _plates->offset_top = LIST_TOP;
  _plates->offset_bottom = -BAR_H;
  Box& list = _plates->content();
  list.min_size_custom.y = LIST_MIN_H;
  list.align = Align::end;

  if (!open_game.empty()) {
    Button& resume = list.adopt(art.button(
        "RESUME " + text::upper(open_game) + "   \xC2\xB7   hand still open", 44, Accent::yes));
    resume.name = "Resume";
    listen(resume.pressed, [this, &resume, scene = text::scene_of(open_game)] {
      _g.haptic.tick();
      if (_g.nav.has_scene(scene)) {
        _g.nav.go(scene);
      } else {
        resume.text = COMING_SOON;
      }
    });
  }

  const std::vector<Record> open = Unlocks::open_doors(best, rows, bought);
  // Glomb staked in an open hand is still the player's: someone whose
  // balance sits on a blackjack round or a poker table is not broke.
  const int64_t owned = saturating_add(s.bank.glomb(), OpenHand::in_slot(s.save));
  const GameInfo* free = Games::free_play();
  const std::string free_id = free ? free->id : "";
  const std::string free_scene = text::scene_of(free_id);
  if (!free) {
    // A build without a free game has nothing to offer here.
  } else if (Unlocks::salvage_open(owned, open)) {
    Plate& salvage = list.add<Plate>(
        art, PlateText{free_id, text::upper(free_id), "you're broke, crack a box", ""},
        Accent::yes);
    salvage.name = free_scene;
    listen(salvage.pressed, [this, &salvage, free_id, free_scene] {
      _g.haptic.tick();
      _g.nav.pick_door(Record{{"game", free_id}});
      open_or_soon(free_scene, &salvage);
    });
  } else if (Daily::box_ready(s, Goals::today(s, s.clock.local_date()))) {
    Plate& box = list.add<Plate>(
        art, PlateText{free_id, "FREE BOX", "one a day, on the house", "free"}, Accent::yes);
    box.name = "FreeBox";
    listen(box.pressed, [this, &box, free_id, free_scene] {
      _g.haptic.tick();
      // The gift is handed over only when the free game's screen can take it up.
      if (_g.nav.has_scene(free_scene))
        _g.nav.pick_door(Record{{"game", free_id}, {GameInfo::DAILY_GIFT, true}});
      open_or_soon(free_scene, &box);
    });
  }

  for (const Record& door : open) {
    const std::string game = record::text_or(door, "game", "");
    Plate& plate =
        list.add<Plate>(art,
                        PlateText{game, text::upper(game), record::text_or(door, "label", ""),
                                  stakes_text(door.value("tier", Record::object()))},
                        Accent::no);
    listen(plate.pressed, [this, &plate, door, scene = text::scene_of(game)] {
      if (_g.nav.has_scene(scene)) {
        pick_door(door);
      } else {
        _g.haptic.tick();
        plate.set_stakes(COMING_SOON);
      }
    });
  }

  for (const Record& door : Unlocks::locked_doors(best, rows, bought)) {
    const std::string game = record::text_or(door, "game", "");
    const int64_t at = record::int_or(door, "at", 0);
    std::string needs = "needs " + std::to_string(at);
    if (const int64_t price = Workshop::room_price(at); price > 0)
      needs += "\nor buy " + std::to_string(price);
    list.add<Plate>(art,
                    PlateText{game, text::upper(game), record::text_or(door, "label", ""), needs},
                    Accent::no, Locked::yes);
  }
  // An empty last entry keeps one gap between the lowest plate and the bar,
  // so that plate's bottom edge does not merge into the bar's.
  list.add<Node>("BarGap");
}

bool YardScreen::open_or_soon(const std::string& scene, Plate* plate) {
  if (_g.nav.has_scene(scene)) {
    _g.nav.go(scene);
    return true;
  }
  if (plate) plate->set_stakes(COMING_SOON);
  return false;
}

void YardScreen::pick_door(const Record& door, bool open) {
  _g.nav.pick_door(door);
  _g.haptic.tick();
  if (open) _g.nav.go(text::scene_of(record::text_or(door, "game", "")));
}

// ---- the bottom bar ----

void YardScreen::build_bar() {
  Art& art = _g.art;
  Panel& bar = add<Panel>("Bar", art.color("ink"));
  bar.anchor_top = bar.anchor_bottom = bar.anchor_right = 1;
  bar.offset_top = -BAR_H;

  Box& stack = art.bottom_stack(*this, SIDE, (BAR_H - 140) / 2);
  stack.name = "YardBar";
  constexpr float GAP = Art::GAP;
  Box& row = stack.adopt(art.row(GAP));
  // Equal thirds: a stretch alone would hand the longest word the widest button.
  const float third = (Art::BASE_W - 2 * SIDE - 2 * GAP) / 3;
  for (const char* text : {"LEDGER", "ODDS", "MAIN MENU"}) {
    Button& b = row.adopt(art.button(text, 38));
    b.min_size_custom.x = third;
    b.stretch = true;
    const std::string which = text;
    listen(b.pressed, [this, which] {
      _g.haptic.tick();
      if (which == "LEDGER") {
        add<LedgerScreen>(_g);
      } else if (which == "ODDS") {
        add<OddsBoard>(_g);  // no game in focus
      } else {
        _g.nav.go("Main");
      }
    });
  }
}
