#include "games/slots/slots_screen.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/common/odds_plate.h"
#include "games/slots/reel_view.h"
#include "services/data_files.h"

namespace {
// The cabinet around the reels, and the reel window inside it.
constexpr Rect CABINET{56, 140, 968, 776};
constexpr float WINDOW_W = 3 * ReelView::REEL_W + 2 * SlotsScreen::REEL_GAP;
constexpr Rect WINDOW{(1080 - WINDOW_W) / 2, CABINET.y + 104, WINDOW_W, 3 * ReelView::CELL};
constexpr float PLATE_TOP = 1000;
// Between the odds plate and the bet row.
constexpr float PLATE_GAP = 24;
constexpr float PLATE_SIDE = 90;
// A pay line flash: down and back up this many times, each way this long.
constexpr int FLASHES = 3;
constexpr double FLASH_HALF = 0.12;
constexpr float FLASH_LOW = 0.1f;

Record default_tier() {
  return Record{{"bets", Record::array({1, 5, 10})}};
}

// Four rivets near the corners of the cabinet's frame.
class Rivets : public Node {
 public:
  Rivets(Color head, Color rim) : Node("Rivets"), _head(head), _rim(rim) { taps = Taps::pass; }
  void draw(Canvas& canvas) const override {
    constexpr float IN = 26, R = 9;
    for (Vec2 at : {Vec2{IN, IN}, Vec2{size().x - IN, IN}, Vec2{IN, size().y - IN},
                    Vec2{size().x - IN, size().y - IN}}) {
      canvas.circle(at, R, _head);
      canvas.ring(at, R, _rim, 2);
    }
  }

 private:
  Color _head, _rim;
};

// What a pay line needs, as the reels show it: "7 7 7" for a sequence (in
// reel order), "7 7 ·  any order" for exactly two sevens anywhere.
std::string needs_text(const MachineRules& machine, const PayEntry& entry) {
  std::string out;
  auto add = [&out](const std::string& part) {
    if (!out.empty()) out += " ";
    out += part;
  };
  if (entry.match) {
    for (const std::string& symbol : *entry.match) add(machine.glyph(symbol));
    return out;
  }
  if (!entry.count) return out;
  int64_t listed = 0;
  std::string absent;
  for (const auto& [symbol, n] : *entry.count) {
    if (n == 0) absent += "  no " + machine.glyph(symbol);
    for (int64_t i = 0; i < n && listed < 3; ++i, ++listed) add(machine.glyph(symbol));
  }
  for (; listed < 3; ++listed) add("·");
  return out + absent + "  any order";
}

std::string rtp_text(double rtp) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RTP %.1f%%  PAID BACK OVER TIME", rtp * 100);
  return buf;
}
}  // namespace

SlotsScreen::SlotsScreen(Globals& g, const Record& pick)
    : FixedBetScreen(g, pick, std::string(GAME), default_tier(), NoFx::ignored, BetMemory::setting,
                     "--spin") {
  // 1. The machine (the stakes and the bet are the base's).
  auto machine = MachineRules::load();
  if (!machine.ok()) data_files::fail(machine.error);
  _reels.emplace(std::move(*machine.value), services().rng);

  // 2-6. The balance and the sit line, the cabinet, the pay table, the
  // message line and the controls.
  add_balance(SitLine::yes);
  add_cabinet();
  add_pay_table();
  add_message_line(*this).set_rect({40, CABINET.bottom() + 14, 1000, 64});
  add_controls();

  // 7. A spin at once with "--spin", the pause menu, READY and the picture.
  start_machine();
}

// ---- building ----

void SlotsScreen::add_cabinet() {
  Art& art = g().art;
  Panel& cabinet = add<Panel>("Cabinet", art.alpha("ink", 0.6f));
  cabinet.border = art.alpha("sand", 0.35f);
  cabinet.border_width = 4;
  cabinet.set_rect(CABINET);
  cabinet.add<Rivets>(art.alpha("sand", 0.5f), art.alpha("ink", 0.8f)).fill_parent();

  Label& title = cabinet.add<Label>("MachineName", _reels->machine().name);
  art.style_label(title, 60, "heavy", "rust");
  title.h_align = HAlign::center;
  title.set_rect({0, 22, CABINET.w, 76});

  Panel& window = add<Panel>("ReelWindow", art.color("ink"));
  window.set_rect(WINDOW);
  window.clip = true;
  const MachineRules& machine = _reels->machine();
  const ReelView::Look look{art.font("mono"), art.color("ink"), art.alpha("ink", 0.8f),
                            art.color("rust"), art.color("sand")};
  for (size_t i = 0; i < 3; ++i) {
    std::vector<std::string> glyphs;
    for (const std::string& symbol : machine.strips[i]) glyphs.push_back(machine.glyph(symbol));
    ReelView& reel = window.add<ReelView>("Reel" + std::to_string(i), std::move(glyphs), look);
    reel.set_rect(
        {static_cast<float>(i) * (ReelView::REEL_W + REEL_GAP), 0, ReelView::REEL_W, WINDOW.h});
    _reel_views[i] = &reel;
  }
  _cabinet_line = &window.add<Panel>("PayLine", art.color("rust"));
  _cabinet_line->set_rect({0, WINDOW.h / 2 - 3, WINDOW.w, 6});
  _cabinet_line->opacity = ReelView::LINE_REST;

  Panel& frame = add<Panel>("ReelFrame");
  frame.border = art.alpha("sand", 0.5f);
  frame.border_width = 4;
  frame.set_rect({WINDOW.x - 4, WINDOW.y - 4, WINDOW.w + 8, WINDOW.h + 8});

  _last_win = &cabinet.add<Label>("LastWin", "LAST WIN  --");
  art.style_label(*_last_win, 34, "mono", "sand");
  _last_win->h_align = HAlign::center;
  _last_win->set_rect({0, WINDOW.bottom() - CABINET.y + 18, CABINET.w, 48});
}

void SlotsScreen::add_pay_table() {
  const MachineRules& machine = _reels->machine();
  const HitOdds odds = Reels::hit_odds(machine);
  std::vector<OddsPlate::Row> rows;
  for (size_t i = 0; i < machine.paytable.size(); ++i) {
    const PayEntry& entry = machine.paytable[i];
    rows.push_back({entry.name, text::upper(entry.name), needs_text(machine, entry),
                    "x" + text::num(entry.pays), odds.one_in(odds.lines[i].ways)});
  }
  _plate = &add<OddsPlate>(g(), rows, rtp_text(Reels::rtp(machine)), hit_notes(odds, "SPINS"));
  _plate->set_rect({PLATE_SIDE, PLATE_TOP, 1080 - 2 * PLATE_SIDE, 0});
}

void SlotsScreen::add_controls() {
  Art& art = g().art;
  Box& stack = art.bottom_stack(*this, 120, 40);
  _plate->keep_above(stack, PLATE_GAP);
  add_bet_row(stack);
  add_main_button(stack, "Spin");

  Box& row = stack.adopt(art.row());
  _lucky = &row.adopt(art.button("LUCKY", 48));
  _lucky->name = "Lucky";
  _lucky->stretch = true;
  _lucky->stretch_ratio = 1.4f;
  _lucky->listen(_lucky->pressed, [this] { toggle_lucky(); });
  Button& yard = row.adopt(yard_button(48));
  yard.stretch = true;
  for (Button* b : {_lucky, &yard}) b->min_size_custom.y = Art::REACH;
}

// ---- playing ----

int64_t SlotsScreen::lucky_held() const {
  return Workshop::count(services(), LUCKY);
}

void SlotsScreen::refresh_controls() {
  FixedBetScreen::refresh_controls();
  const int64_t lucky = lucky_held();
  if (lucky == 0) _lucky_on = false;
  _lucky->text = "LUCKY x" + std::to_string(lucky) + "  " + (_lucky_on ? "ON" : "OFF");
  _lucky->disabled = busy() || lucky == 0;
  g().art.style_button(*_lucky, _lucky_on ? Accent::yes : Accent::no);
}

std::string SlotsScreen::idle_text() const {
  return "SPIN  " + text::num(bet());
}

void SlotsScreen::toggle_lucky() {
  if (busy() || lucky_held() == 0) return;
  _lucky_on = !_lucky_on;
  g().haptic.tick();
  refresh_controls();
}

void SlotsScreen::play() {
  if (!ready_to_play(bet())) return;
  Services& s = services();
  const int64_t before = s.bank.glomb();
  const bool lucky = _lucky_on && lucky_held() > 0;
  _lucky_on = false;

  // A lucky spin pays double for the same stake.
  const int64_t stake = bet();
  FairUnit unit = begin_unit();
  const SpinResult result = _reels->spin(lucky ? 2 * stake : stake);
  if (result.win > 0) hold();

  // Everything the spin changes reaches the disk in one write; the reels
  // move only once it has landed.
  play_round(
      stake,
      [&] {
        if (lucky) Workshop::use(s, LUCKY);
        RoundResult round = RoundResult::finished(stake, result.win);
        round.note("play").note("slots_spin");
        if (result.win > 0) round.note("slots_win");
        if (result.win >= BIG_WIN * stake) round.note("slots_big");
        round.decided_by({{"stops", result.stops}, {"symbols", result.symbols}, {"lucky", lucky}})
            .sealed_by(unit);
        return round;
      },
      [this, result, lucky, shown = before - stake] {
        const uint64_t show = begin_show(shown);
        _shown_lucky = lucky;
        if (Tween* flash = tagged_tween("flash")) flash->kill();
        set_line_opacity(ReelView::LINE_REST);
        _plate->mark("");
        run_reels(show, result);
      });
}

void SlotsScreen::run_reels(uint64_t show, const SpinResult& result) {
  if (!effects()) {
    for (size_t i = 0; i < 3; ++i) _reel_views[i]->pos = static_cast<float>(result.stops[i]);
    g().sound.play(Cue::reel_stop);
    after_reels(result);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    ReelView& reel = *_reel_views[i];
    const int64_t n = reel.length();
    const int64_t stop = reel.wrap(result.stops[i]);
    const int64_t start = reel.wrap(std::lround(reel.pos));
    reel.pos = static_cast<float>(start);
    // Positions fall, so the symbols run down through the window: the first
    // two reels at least one full turn, the last at least two.
    const int64_t distance = reel.wrap(start - stop) + (i < 2 ? n : 2 * n);
    const float end = static_cast<float>(start - distance);
    reel.tween("turn")
        .to(reel.pos, end - OVERSHOOT, STOP_TIMES[i] - SETTLE, Ease::cubic_out)
        .to(reel.pos, end, SETTLE, Ease::sine_in_out)
        .call([this, &reel, stop] {
          reel.pos = static_cast<float>(stop);
          g().haptic.tick();
          g().sound.play(Cue::reel_stop);
        });
  }
  after(STOP_TIMES[2], [this, show, result] {
    if (showing(show)) after_reels(result);
  });
}

void SlotsScreen::after_reels(const SpinResult& result) {
  if (result.win > 0) {
    show_win(result);
    return;
  }
  message().text = "NOTHING";
  end_show();
}

void SlotsScreen::show_win(const SpinResult& result) {
  _plate->mark(result.line);
  g().haptic.heavy();
  g().sound.result(bet(), result.win);
  const std::string line = text::upper(result.line);
  // A lucky spin's win says it was doubled, or it reads as the pay table's figure wrong.
  const std::string doubled = _shown_lucky ? "   LUCKY x2" : "";
  if (effects()) flash_line();
  count_win(
      result.win, [line, doubled](int64_t n) { return line + "   +" + text::num(n) + doubled; },
      [this, line, doubled, win = result.win] {
        message().text = line + "   +" + text::num(win) + doubled;
        _last_win->text = "LAST WIN  " + text::num(win) + "  " + line;
        end_show();
      });
}

void SlotsScreen::flash_line() {
  Tween& flash = tween("flash");
  auto set = [this](float v) { set_line_opacity(v); };
  for (int i = 0; i < FLASHES; ++i) {
    flash.method(set, 1.0f, FLASH_LOW, FLASH_HALF).method(set, FLASH_LOW, 1.0f, FLASH_HALF);
  }
  flash.call([this] { set_line_opacity(ReelView::LINE_REST); });
}

void SlotsScreen::set_line_opacity(float opacity) {
  _cabinet_line->opacity = opacity;
  for (ReelView* reel : _reel_views) reel->line_opacity = opacity;
}
