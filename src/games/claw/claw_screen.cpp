#include "games/claw/claw_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/text.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/claw/claw_machine.h"
#include "services/data_files.h"

namespace {
constexpr Rect TITLE_AT{0, 132, 1080, 110};
constexpr float PLATE_TOP = 1064;
constexpr float PLATE_GAP = 42;
constexpr Rect MESSAGE_AT{40, 1196, 1000, 70};

ClawRules load_rules() {
  auto rules = ClawRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  return std::move(*rules.value);
}

Record own_tier(const ClawRules& rules) {
  return Record{{"bets", rules.bets}};
}

std::string percent_line(const char* format, double a, double b) {
  char line[160];
  std::snprintf(line, sizeof line, format, a * 100.0, b * 100.0);
  return line;
}
}  // namespace

ClawScreen::ClawScreen(Globals& g, const Record& pick) : ClawScreen(g, pick, load_rules()) {}

ClawScreen::ClawScreen(Globals& g, const Record& pick, ClawRules rules)
    : FixedBetScreen(g, pick, std::string(GAME), own_tier(rules), NoFx::honoured, BetMemory::none,
                     "--drop"),
      _rules(std::move(rules)) {
  Services& s = services();
  Art& art = g.art;

  // 1. The machine. With "--drop" the generator is seeded before the prizes
  // are laid out, so the layout and the drop repeat from run to run.
  const bool demo = g.has_arg("--drop");
  if (demo) s.rng.seed(1);
  _claw.emplace(_rules, s.rng);
  _look.shown = _claw->layout();
  _look.top_value = *std::max_element(_claw->values().begin(), _claw->values().end());
  _look.centre_frac = _claw->centre_frac();
  _look.bet = bet();
  _look.head_x = ClawMachine::pit_x(_claw->claw_x(0));
  _look.ink = art.color("ink");
  _look.sand = art.color("sand");
  _look.rust = art.color("rust");
  _look.heavy = art.font("heavy");
  _look.mono = art.font("mono");

  // 2. The balance, and the title of the door picked in the yard.
  add_balance(SitLine::no);
  Label& title = add<Label>("Title", tier_label().empty() ? _rules.name : tier_label());
  art.style_label(title, 88, "heavy", "sand");
  title.h_align = HAlign::center;
  title.set_rect(TITLE_AT);

  // 3. The machine panel and the plate that prints its odds.
  _machine = &add<ClawMachine>(_look);
  _machine->set_rect(ClawMachine::AT);
  struct PlateLine {
    std::string text;
    float size;
    const char* color;
  };
  const PlateLine lines[] = {
      {percent_line("CENTRE GRAB HOLDS %.1f%%, EDGE %.1f%%", _claw->centre_p(), _claw->edge_p()),
       28, "sand"},
      {percent_line("RETURN: AIM CENTRE %.1f%%, RANDOM DROP %.1f%%", _claw->rtp_skilled(),
                    _claw->rtp_random()),
       28, "sand"},
      {"PRIZE = VALUE x BET.  ONE TAP, ONE TRY.", 24, "rust"},
  };
  for (size_t i = 0; i < std::size(lines); ++i) {
    Label& line = add<Label>("Plate" + std::to_string(i), lines[i].text);
    art.style_label(line, lines[i].size, "mono", lines[i].color);
    line.h_align = HAlign::center;
    line.set_rect({0, PLATE_TOP + PLATE_GAP * static_cast<float>(i), Art::BASE_W, PLATE_GAP});
  }

  add_message_line(*this, 48).set_rect(MESSAGE_AT);

  // 4. The bets, DROP and YARD, bottom up.
  Box& stack = art.bottom_stack(*this, 60, 40);
  add_bet_row(stack);
  Button& drop = add_main_button(stack, "Drop", 72);
  drop.min_size_custom.y = 220;
  // The claw comes down where it is at the touch, not a finger's lift later.
  drop.fires = Fire::on_press;
  // The moment of the touch is the play, from the first moment on the
  // screen; only a quick second tap, which would pay for a second drop, waits.
  drop.tap_guard = TapGuard::after_tap;
  stack.adopt(yard_button(40));

  sweep();
  start_machine();
}

void ClawScreen::sweep() {
  // The sweep runs on frame time, and stands still while a drop is shown
  // and while the game is paused. Left alone for REST_AFTER_SECS it rests
  // where it is, so a screen nobody plays draws nothing; a bet or the end of
  // a drop sets it going again (DROP drops where the claw is drawn, as always).
  _swept_untouched = 0;
  set_process([this](double dt) {
    if (_dropping) return;
    _t += dt;
    _look.head_x = ClawMachine::pit_x(_claw->claw_x(_t));
    _swept_untouched += dt;
    if (_swept_untouched >= REST_AFTER_SECS) set_process(nullptr);
  });
}

void ClawScreen::refresh_controls() {
  FixedBetScreen::refresh_controls();
  // The machine draws the bet on its prizes and stills while busy.
  _look.bet = bet();
  _look.busy = busy();
  if (busy()) main_button().text = "...";
  // A bet picked, or a drop shown to its end: the player is here.
  if (!busy() && !_dropping) sweep();
}

std::string ClawScreen::idle_text() const {
  return "DROP  " + std::to_string(bet());
}

void ClawScreen::play_at_start() {
  _t = DEMO_DROP_AT;
  play();
}

void ClawScreen::play() {
  if (_dropping || !ready_to_play(bet())) return;
  Services& s = services();
  const int64_t bet = this->bet();
  const double x = _claw->claw_x(_t);
  _look.head_x = ClawMachine::pit_x(x);
  const int64_t before = s.bank.glomb();

  // The stake is taken first, and nothing is drawn unless it was: a take
  // that fails leaves the machine and the generator as they were.
  auto result = std::make_shared<std::optional<DropResult>>();
  const bool dropped = play_round(
      bet,
      [&] {
        *result = _claw->drop(x, bet);
        const DropResult& r = **result;
        // The sweep stops at the touch, also while the write lands.
        _dropping = true;
        RoundResult round = RoundResult::finished(bet, r.payout);
        round.note("play");
        if (r.held) round.note("claw_win");
        Record what = {
            {"x", r.x},         {"slot", r.slot},     {"grip", r.grip},          {"held", r.held},
            {"value", r.value}, {"before", r.before}, {"after", _claw->layout()}};
        if (!r.held) what["slip"] = r.slip;
        round.decided_by(std::move(what));
        return round;
      },
      [this, result, before, bet] { show_drop(**result, before, bet); }, Seal::own_unit);
  if (!dropped) refuse(NOT_ENOUGH);
}

void ClawScreen::show_drop(const DropResult& result, int64_t before, int64_t bet) {
  _look.head_x = ClawMachine::pit_x(result.x);
  // A win is already banked: the read-out shows the balance less the stake
  // until the prize is in the chute.
  if (result.held) hold();
  begin_show(before - bet);
  _look.shown = result.before;
  _look.carry = Carry::none;
  _look.carried_slot = -1;
  g().haptic.tick();

  if (effects()) {
    animate(result, bet);
  } else {
    finish(result, bet);
  }
}

void ClawScreen::animate(const DropResult& result, int64_t stake) {
  const float home = _look.head_x;
  const float cell = ClawMachine::cell(_claw->slots());
  const float prize_w = cell - ClawMachine::PRIZE_GAP;
  Tween& run = tween("drop");
  g().sound.play(Cue::claw_motor);
  run.to(_look.depth, 1, 0.55, Ease::sine_in_out).to(_look.jaw, 1, 0.2);
  run.call([this, result] {
    g().sound.play(Cue::claw_grip);
    _look.carry = Carry::hanging;
    _look.carried_slot = result.slot;
    _look.carried_value = result.value;
    g().haptic.tick();
  });
  if (result.held) {
    run.to(_look.depth, 0, 0.6, Ease::sine_in_out)
        .to(_look.head_x, ClawMachine::CHUTE_X, 0.6, Ease::sine_in_out)
        .to(_look.jaw, 0.3f, 0.12)
        .call([this, prize_w] {
          _look.carry = Carry::falling;
          _look.free_at = {ClawMachine::CHUTE_X - prize_w / 2, ClawMachine::TIPS_AT_REST};
        })
        .to(_look.free_at.y, ClawMachine::CHUTE_FALL_Y, 0.3, Ease::quad_in)
        .call([this] {
          _look.carry = Carry::chuted;
          _look.shown = _claw->layout();
        })
        .to(_look.jaw, 0, 0.1)
        .to(_look.head_x, home, 0.45, Ease::sine_in_out);
  } else {
    const auto s = static_cast<float>(result.slip);
    run.to(_look.depth, 1 - s, 0.6 * result.slip, Ease::sine_in_out)
        .to(_look.jaw, 0.35f, 0.1)
        .call([this, home, prize_w, s] {
          _look.carry = Carry::falling;
          _look.free_at = {
              home - prize_w / 2,
              ClawMachine::HEAD_REST + ClawMachine::DEPTH_PX * (1 - s) + ClawMachine::JAW};
        })
        .to(_look.free_at.y, ClawMachine::PRIZE_TOP, 0.3, Ease::quad_in)
        .call([this] {
          _look.carry = Carry::none;
          _look.carried_slot = -1;
          g().haptic.tick();
        })
        .to(_look.depth, 0, 0.4, Ease::sine_in_out)
        .to(_look.jaw, 0, 0.1);
  }
  run.call([this, result, stake] { finish(result, stake); });
}

void ClawScreen::finish(const DropResult& result, int64_t stake) {
  _look.carry = Carry::none;
  _look.carried_slot = -1;
  _look.depth = 0;
  _look.jaw = 0;
  _look.shown = _claw->layout();
  g().sound.result(stake, result.payout);
  if (result.held) {
    message().text = held_text(result, stake);
    g().haptic.heavy();
  } else {
    message().text = "SLIPPED";
  }
  _dropping = false;
  end_show();
}

std::string ClawScreen::held_text(const DropResult& result, int64_t stake) {
  std::string line = "HELD   +" + std::to_string(result.payout);
  // A prize that only gives the stake back (or less) says so: "+10" alone
  // would read as a win.
  if (result.payout <= stake) {
    line += "   NET " + text::signed_num(result.payout - stake, text::Zero::plus);
  }
  return line;
}
