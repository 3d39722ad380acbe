#include "games/dozer/dozer_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/progression/unlocks.h"
#include "device/art.h"
#include "device/back.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/common/fixed_bets.h"
#include "games/dozer/shelf_view.h"
#include "kit/scroll.h"
#include "services/data_files.h"

namespace {
constexpr const char* SAVE_KEY = "dozer";
// The text under the shelf runs wider than the shelf, so that none of it wraps.
constexpr float LINES_SIDE = 30;
// Between the lines under the shelf and the bet row.
constexpr float LINES_GAP = 16;

DozerRules load_rules() {
  auto rules = DozerRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  return *rules.value;
}

Record bets_tier(const std::vector<int64_t>& bets) {
  return Record{{"bets", Record(bets)}};
}
}  // namespace

DozerScreen::DozerScreen(Globals& g, const Record& pick) : DozerScreen(g, pick, load_rules()) {}

DozerScreen::DozerScreen(Globals& g, const Record& pick, DozerRules rules)
    : FixedBetScreen(g, pick, std::string(GAME), bets_tier(rules.bets), NoFx::honoured,
                     BetMemory::none, ""),
      _rules(std::move(rules)) {
  Art& art = g.art;
  // 1-4. The shelf, the stakes and the bet, chosen before anything is saved.
  add_to_group(Back::SAVES_ON_PAUSE, [this] { save_shelf(); });
  _generation = services().save.generation();
  _sim = std::make_unique<Dozer>(_rules, services().rng);
  _sim->set_track_events(true);
  _nofx = g.has_arg("--nofx");
  const Record& saved = services().save.data[SAVE_KEY];
  std::optional<int64_t> saved_bet;
  if (saved.is_object() && record::is_whole(saved.value("bet", Record()))) {
    saved_bet = record::as_whole(saved["bet"]);
  }
  start_bet(saved_bet);
  open_shelf();

  // 5-6. The balance, live (never held: a payout shows the moment it falls),
  // and the machine's name, or the door's.
  add_balance(SitLine::no);
  Label& title = add<Label>("Title", tier_label().empty() ? _rules.name : tier_label());
  art.style_label(title, 56, "heavy", "sand");
  title.h_align = HAlign::center;
  title.set_rect({0, 92, 1080, 64});

  // 7. The shelf and what lies under it.
  _shelf = &add<ShelfView>(art, *_sim);
  // Tokens that drift off the board as they fall are cut at its edge: the
  // border, drawn last, is the board's end, and the line under it stays clear.
  _shelf->clip = true;
  _shelf->set_rect({SHELF_X, SHELF_Y, static_cast<float>(_rules.w) * ShelfView::SCALE,
                    static_cast<float>(_rules.d) * ShelfView::SCALE});
  const float under = SHELF_Y + static_cast<float>(_rules.d) * ShelfView::SCALE;
  // On a strip of ink of its own, so that a token falling past it never
  // takes the words' ground away.
  const Rect front_at{SHELF_X, under + 10, static_cast<float>(_rules.w) * ShelfView::SCALE, 36};
  Panel& strip = add<Panel>("FrontStrip", art.color("ink"));
  strip.set_rect(front_at);
  strip.taps = Taps::pass;
  Label& front = add<Label>("Front", "PAID  ^  OVER THE FRONT");
  art.style_label(front, 28, "mono", "rust");
  front.h_align = HAlign::center;
  front.set_rect(front_at);

  // 8. The lines, one above the other.
  // At a large text size they would run into the bet row: they scroll then.
  _lines = &add<Scroll>("LinesScroll");
  _lines->set_rect({LINES_SIDE, under + 50, 1080 - 2 * LINES_SIDE, 0});
  _lines->fade = art.color("bg");
  _lines->fade_h = 50;
  Box& lines = _lines->content().add<Box>("Lines", Axis::vertical, 6);
  add_message_line(lines).min_size_custom.y = 58;
  _count = &lines.adopt(art.label("", 30, "mono"));
  _count->name = "Count";
  // A measured return is shown only when the data has one (never "about -100%").
  if (_rules.measured_rtp >= 0) {
    Label& rtp = lines.adopt(
        art.label("returns about " + std::to_string(std::lround(_rules.measured_rtp * 100)) +
                      "% long run (measured, " + std::to_string(_rules.measured_drops / 1000) +
                      "k drops)\nlane and timing move it: the centre lane pays best",
                  30, "mono"));
    rtp.name = "Return";
    rtp.wrap = true;
  }
  Label& rules_text = lines.adopt(
      art.label("1 in " + std::to_string(_rules.bolt_odds) + " drops is a BOLT: pays x" +
                    std::to_string(_rules.bolt_pay) +
                    " if pushed over the front.\nTokens past the side gutters are lost. One "
                    "drop per stroke.",
                26, "mono"));
  rules_text.name = "Rules";
  rules_text.wrap = true;
  rules_text.color = art.alpha("sand", 0.85f);
  _hint = &lines.adopt(art.label("", 28, "mono", "rust"));
  _hint->name = "Hint";
  _hint->wrap = true;

  // 9-10. The controls, the pause menu, and the shelf running.
  build_controls();
  refresh_controls();
  if (!_nofx) set_process([this](double dt) { frame(dt); });
  finish_building();
}

void DozerScreen::leave() {
  save_shelf();
}

// ---- the shelf ----

void DozerScreen::open_shelf() {
  const Record& saved = services().save.data[SAVE_KEY];
  auto tokens = saved.is_object() ? saved.find("c") : saved.end();
  if (saved.is_object() && tokens != saved.end() && tokens->is_array()) {
    const bool intact = _sim->import_state(saved, coin_values());
    if (!intact) std::fprintf(stderr, "dozer: tokens the shelf could not hold were taken off it\n");
    // A shelf that came back repaired (or cut to the cap) is stored as it is now.
    if (!intact || static_cast<int64_t>(tokens->size()) > _rules.cap) save_shelf();
    return;
  }
  // No shelf yet, or none that can be read: a fresh one, stocked and saved.
  _sim->stock(_rules.start_coins, _rules.start_value);
  save_shelf();
}

// The values a coin on the shelf can have: the bets of every door of the
// machine (the shelf is the same at every door), its own, and the coins it
// is stocked with.
std::vector<int64_t> DozerScreen::coin_values() const {
  std::vector<int64_t> values = _rules.bets;
  values.push_back(_rules.start_value);
  auto rows = Unlocks::load();
  if (!rows.ok()) return values;
  for (const DoorRow& row : *rows.value) {
    for (const Record& door : row.doors) {
      if (record::text_or(door, "game", "") != GAME || !door.contains("tier")) continue;
      const Record& tier = door["tier"];
      if (!tier_fits(tier, TierForm::bets)) continue;
      for (const Record& bet : tier["bets"]) values.push_back(record::as_whole(bet));
    }
  }
  return values;
}

void DozerScreen::save_shelf() {
  Save& save = services().save;
  if (!_sim || save.generation() != _generation) return;
  Record state = _sim->export_state();
  state["bet"] = bet();
  // Looked up afresh: the document may have been replaced since the screen opened.
  save.data[SAVE_KEY] = std::move(state);
  save.write();
}

void DozerScreen::frame(double dt_sec) {
  // While a drop's write is on its way to the disk the shelf waits: nothing
  // of it shows (nor is paid by a tick) before the drop is safe.
  if (revealing()) return;
  _pending = std::min(_pending + dt_sec, MAX_TICKS * TICK_DT);
  while (_pending >= TICK_DT) {
    _pending -= TICK_DT;
    step();
  }
  _shelf->set_fraction(_pending / TICK_DT);
  _shelf->age_ghosts(dt_sec);
}

void DozerScreen::step() {
  _shelf->snapshot();
  const int64_t paid = _sim->tick();
  const auto& events = _sim->events();
  if (paid > 0 || !events.empty()) {
    const bool bolt = std::any_of(events.begin(), events.end(), [](const DozerEvent& e) {
      return e.kind == TokenKind::bolt && e.exit == DozerExit::front;
    });
    // A tick's payout is shown at once: the shelf it came from is saved in
    // the same batch, so a kill before it lands puts the token back on the
    // shelf rather than losing it.
    settle(
        [&] {
          if (paid > 0) {
            RoundResult payout;
            payout.paid = paid;
            payout.ledger = LedgerEntry{0, 0, paid};
            if (bolt) payout.note("dozer_bolt");
            Round::settle(services(), GAME, payout);
          }
          save_shelf();
        },
        {});
    show_events(events, paid);
    _sim->clear_events();
  }
  refresh_controls();
}

void DozerScreen::drop(int64_t lane) {
  Services& s = services();
  if (bet() > s.bank.glomb() || _sim->full() || !_sim->ready_to_drop()) return;
  _shelf->snapshot();
  // What the drop's own settling pushed off is its own: kept apart from the
  // ticks' events, so a bolt it pushes over pays but is never noted as a
  // tick's "dozer_bolt".
  struct Outcome {
    bool taken = false;
    DozerDrop drop;
    std::vector<DozerEvent> events;
  };
  auto outcome = std::make_shared<Outcome>();
  const bool dropped = play_round(
      bet(),
      [&]() -> std::optional<RoundResult> {
        outcome->taken = true;
        // The shelf the token lands on: the push that follows is physics,
        // played again from this by anyone checking the round.
        Record shelf = _sim->exact_state();
        outcome->drop = _sim->drop(lane, bet());
        if (!outcome->drop.ok) return std::nullopt;  // the stake goes back
        outcome->events = _sim->events();
        _sim->clear_events();
        RoundResult round = RoundResult::finished(bet(), outcome->drop.paid);
        round.note("play").note("dozer_drop");
        Record fell = Record::array();
        for (const DozerEvent& e : outcome->events) {
          fell.push_back({{"value", e.value},
                          {"bolt", e.kind == TokenKind::bolt},
                          {"side", e.exit == DozerExit::side}});
        }
        round.decided_by({{"lane", lane},
                          {"bolt", outcome->drop.bolt},
                          {"x", outcome->drop.x},
                          {"shelf", std::move(shelf)},
                          {"fell", std::move(fell)}});
        save_shelf();
        return round;
      },
      [this, outcome] {
        g().haptic.tick();
        g().sound.play(Cue::token_drop);
        show_events(outcome->events, outcome->drop.paid);
        refresh_controls();
      },
      Seal::own_unit);
  if (!dropped && !outcome->taken) refuse(NOT_ENOUGH);
}

void DozerScreen::show_events(const std::vector<DozerEvent>& events, int64_t paid) {
  int64_t lost = 0;
  bool bolt = false;
  for (const DozerEvent& e : events) {
    if (e.exit == DozerExit::side) {
      lost += e.value;
    } else if (e.kind == TokenKind::bolt) {
      bolt = true;
    }
  }
  _shelf->add_ghosts(events);
  // Tokens over the front clink into the tray, those off the side drop quietly.
  if (paid > 0) g().sound.play(Cue::token_fall);
  if (paid > 0) {
    g().haptic.heavy();
    message().text = (bolt ? "BOLT  +" : "+") + std::to_string(paid);
  } else if (lost > 0) {
    message().text = "LOST " + std::to_string(lost) + "  OFF THE SIDE";
  }
}

// ---- controls ----

void DozerScreen::build_controls() {
  Art& art = g().art;
  Box& stack = art.bottom_stack(*this, 90, 60);
  _lines->keep_above(stack, LINES_GAP);
  add_bet_row(stack);
  // Each lane's button stands under its lane, whichever hand plays: the
  // board is not mirrored, so neither is this row.
  Box& lanes = stack.add<Box>("Lanes", Axis::horizontal, Art::GAP, Direction::left_to_right);
  for (int64_t i = 0; i < _sim->lanes(); ++i) {
    const std::string number = std::to_string(i + 1);
    Button& lane = lanes.adopt(art.button(number, 64, Accent::yes));
    lane.name = "Lane" + number;
    lane.stretch = true;
    lane.tap_guard = TapGuard::play;  // enabled again by each stroke: no wait then
    on_tap_guarded(lane, [this, i] { drop(i); });
    _lanes.push_back(&lane);
  }
  Button& yard = stack.adopt(yard_button(40));
  yard.min_size_custom.y = Art::REACH;
}

void DozerScreen::refresh_controls() {
  if (_lanes.empty() || revealing()) return;  // not built yet, or a drop on its way
  const int64_t balance = services().bank.glomb();
  cover_bet();
  // Restyling the bet buttons 15 times a second is skipped unless something changed.
  if (bet() != _styled_bet || balance != _styled_balance) {
    bet_row().refresh(bet(), balance, false);
    _styled_bet = bet();
    _styled_balance = balance;
  }
  const bool affordable = bet() <= balance;
  const bool ready = _sim->ready_to_drop() && !_sim->full() && affordable && !revealing();
  for (Button* lane : _lanes) lane->disabled = !ready;
  _shelf->lit = _sim->ready_to_drop() && !_sim->full();
  _count->text =
      "SHELF " + std::to_string(_sim->count()) + "/" + std::to_string(_rules.cap) + " TOKENS";
  if (_sim->full()) {
    _hint->text = "SHELF FULL. WAIT FOR THE PUSHER.";
  } else if (!affordable) {
    _hint->text = NOT_ENOUGH;
  } else if (!_sim->ready_to_drop()) {
    // One drop per stroke: the lanes are grey until the pusher comes round.
    _hint->text = "NEXT DROP ON THE NEXT STROKE";
  } else {
    _hint->text = "TAP A LANE: DROP ONE TOKEN, COSTS " + std::to_string(bet());
  }
}
