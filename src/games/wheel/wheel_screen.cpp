#include "games/wheel/wheel_screen.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/text.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/common/odds_plate.h"
#include "games/wheel/wheel_face.h"
#include "services/data_files.h"

namespace {
constexpr float TAU = 2 * std::numbers::pi_v<float>;
constexpr float POINTER_W = 64;
constexpr float POINTER_H = 72;
// Between the odds plate and the bet row.
constexpr float PLATE_GAP = 24;
constexpr float PLATE_SIDE = 150;

WheelRules load_wheel() {
  auto wheel = WheelRules::load();
  if (!wheel.ok()) data_files::fail(wheel.error);
  return std::move(*wheel.value);
}

// Without a door, the wheel's own bets.
Record own_tier() {
  return Record{{"bets", load_wheel().bets}};
}

std::string mult_text(int64_t mult) {
  return mult == 0 ? "LOSE" : "x" + std::to_string(mult);
}

std::string percent(const char* format, double value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// What the message line says of a paying spin: a x1 segment hands the stake
// back, which is no win.
std::string paid_text(int64_t mult, int64_t amount) {
  if (mult == 1) return "x1   STAKE BACK  " + text::num(amount);
  return mult_text(mult) + "   +" + text::num(amount);
}
}  // namespace

WheelScreen::WheelScreen(Globals& g, const Record& pick)
    : FixedBetScreen(g, pick, std::string(GAME), own_tier(), NoFx::honoured, BetMemory::setting,
                     "--spin") {
  // 1. The wheel (the stakes and the bet are the base's).
  _rules.emplace(load_wheel(), services().rng);

  // 2-6. The balance and the title, the wheel and its pointer, the message
  // line, the plate and the controls.
  Art& art = g.art;
  add_balance(SitLine::no);
  Label& title = add<Label>("WheelName", _rules->wheel().name);
  art.style_label(title, 54, "heavy", "rust");
  title.h_align = HAlign::center;
  title.set_rect({40, 96, 1000, 66});
  add_wheel();
  add_message_line(*this).set_rect(
      {40, CENTER.y + WheelFace::RADIUS + WheelFace::RIM + 14, 1000, 72});
  add_plate();
  add_controls();

  // 7. A spin at once with "--spin", the pause menu, READY and the picture.
  start_machine();
}

// ---- building ----

void WheelScreen::add_wheel() {
  Art& art = g().art;
  const WheelFace::Look look{art.font("heavy"), art.color("ink"), art.color("bg"),
                             art.color("sand"), art.color("rust")};
  _face = &add<WheelFace>(_rules->wheel().segments, look);
  const float side = 2 * (WheelFace::RADIUS + WheelFace::RIM);
  _face->set_rect({CENTER.x - side / 2, CENTER.y - side / 2, side, side});
  _face->set_turn(_face->target(0));

  WheelPointer& pointer = add<WheelPointer>(art.color("rust"), art.color("sand"));
  pointer.set_rect({CENTER.x - POINTER_W / 2, CENTER.y - WheelFace::RADIUS - POINTER_H + 4,
                    POINTER_W, POINTER_H});
}

void WheelScreen::add_plate() {
  const WheelRules& wheel = _rules->wheel();
  const std::string of = " OF " + std::to_string(_rules->count());
  std::vector<OddsPlate::Row> rows;
  for (const WheelOddsRow& row : MoneyWheel::odds(wheel)) {
    // The count of segments already says how often a row comes: no fourth column.
    rows.push_back({mult_text(row.mult), mult_text(row.mult), std::to_string(row.count) + of,
                    percent("%.1f%%", row.p * 100), ""});
  }
  const double rtp = MoneyWheel::rtp(wheel);
  const std::string footer =
      percent("RTP %.2f%%", rtp * 100) + "   " + percent("HOUSE EDGE %.2f%%", (1 - rtp) * 100);
  _plate = &add<OddsPlate>(g(), rows, footer, hit_notes(MoneyWheel::hit_odds(wheel), "SPINS"));
  _plate->set_rect(
      {PLATE_SIDE, CENTER.y + WheelFace::RADIUS + WheelFace::RIM + 80, 1080 - 2 * PLATE_SIDE, 0});
}

void WheelScreen::add_controls() {
  Art& art = g().art;
  Box& stack = art.bottom_stack(*this, 120, 50);
  _plate->keep_above(stack, PLATE_GAP);
  add_bet_row(stack);
  add_main_button(stack, "Spin");
  stack.adopt(yard_button(48));
}

// ---- playing ----

std::string WheelScreen::idle_text() const {
  return "SPIN  " + text::num(bet());
}

void WheelScreen::play() {
  if (!ready_to_play(bet())) return;
  const int64_t before = services().bank.glomb();
  const int64_t stake = bet();
  FairUnit unit = begin_unit();
  const WheelResult result = _rules->spin(stake);
  if (result.win > 0) hold();

  // Everything the spin changes reaches the disk in one write; the wheel
  // turns only once it has landed.
  play_round(
      stake,
      [&] {
        RoundResult round = RoundResult::finished(stake, result.win);
        round.note("play").note("wheel_spin");
        if (result.mult >= BIG_MULT) round.note("wheel_big");
        round.decided_by({{"segment", result.index}, {"multiplier", result.mult}}).sealed_by(unit);
        return round;
      },
      [this, result, shown = before - stake] {
        const uint64_t show = begin_show(shown);
        _plate->mark("");
        turn_to(show, result);
      });
}

void WheelScreen::turn_to(uint64_t show, const WheelResult& result) {
  const float target = _face->target(result.index);
  if (!effects()) {
    _face->set_turn(target);
    after_turn(result);
    return;
  }
  // Always clockwise, and at least EXTRA_LAPS whole turns, even onto the
  // segment it rests on.
  const float from = _face->turn();
  float ahead = std::fmod(target - from, TAU);
  if (ahead < 0) ahead += TAU;
  const float distance = ahead + EXTRA_LAPS * TAU;
  _face->tween("turn")
      .method(
          [this](float v) {
            _face->set_turn(v);
            tick_past_wedges();
          },
          from, from + distance, SPIN_TIME, Ease::quart_out)
      .call([this, show, target, result] {
        _face->set_turn(target);
        g().haptic.tick();
        if (showing(show)) after_turn(result);
      });
}

void WheelScreen::tick_past_wedges() {
  // One tick each time a new wedge comes under the pointer: they come
  // further apart as the wheel slows.
  const int64_t under = _face->under_pointer();
  if (under == _wedge_under_pointer) return;
  _wedge_under_pointer = under;
  g().sound.play(Cue::wheel_tick);
}

void WheelScreen::after_turn(const WheelResult& result) {
  _plate->mark(mult_text(result.mult));
  if (result.win <= 0) {
    message().text = "NOTHING";
    end_show();
    return;
  }
  g().haptic.heavy();
  g().sound.result(bet(), result.win);
  count_win(
      result.win, [mult = result.mult](int64_t n) { return paid_text(mult, n); },
      [this, result] {
        message().text = paid_text(result.mult, result.win);
        end_show();
      });
}
