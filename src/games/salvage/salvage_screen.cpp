#include "games/salvage/salvage_screen.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "base/text.h"
#include "core/common/game_info.h"
#include "core/progression/daily.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/salvage/lockbox_view.h"
#include "games/salvage/needle_bar.h"
#include "games/salvage/tier_button.h"
#include "kit/panel.h"
#include "services/data_files.h"

namespace {
constexpr Rect TITLE_AT{0, 150, 1080, 110};
constexpr Rect BAR_AT{90, 820, 900, 120};
// The message sits under the bar while a box runs, and mid-screen over the tier list.
constexpr Rect MESSAGE_AT{40, 975, 1000, 90};
constexpr Rect NOTE_AT{40, 330, 1000, 120};
// Buttons sit low while a box runs; the tier list takes the middle of the screen.
constexpr Rect BOTTOM_AT{60, 1100, 960, 760};
constexpr Rect LIST_AT{60, 480, 960, 1300};
constexpr float TAP_H = 640;
// Stamps lie a little askew, as if thumped on by hand: -7 degrees.
constexpr float STAMP_TURN = -7.0f * std::numbers::pi_v<float> / 180.0f;

constexpr const char* FREE_NOTE = "one free box today. pick it, crack it.\nmiss once and it seals.";
constexpr const char* PAID_NOTE = "crack a lockbox for a stake.\nmiss once and it seals.";

std::string hits_text(const Salvage& box) {
  return std::to_string(box.clicks()) + " / " + std::to_string(box.tier().clicks);
}
}  // namespace

SalvageScreen::SalvageScreen(Globals& g, const Record& pick)
    : GameScreen(g, pick, std::string(GAME), Record::object(), TierForm::bets, NoFx::honoured) {
  Services& s = services();
  Art& art = g.art;

  // 1. The tiers, and whether this is the daily free box. The day is taken
  // once: a box started after midnight still spends the day of the visit.
  auto rules = SalvageRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  _rules = std::move(*rules.value);
  _visit_day = Goals::today(s, s.clock.local_date());
  const bool gift_plate = record::text_or(pick, "game", "") == GAME &&
                          record::bool_or(pick, GameInfo::DAILY_GIFT, false);
  _free = gift_plate && Daily::box_ready(s, _visit_day);

  _look.effects = effects();
  _look.ink = art.color("ink");
  _look.sand = art.color("sand");
  _look.rust = art.color("rust");

  // 2. The background and balance, the title, the box, the bar, the message
  // and the bottom area.
  add_balance(SitLine::no);
  _title = &add<Label>("Title", "SALVAGE");
  art.style_label(*_title, 88, "heavy", "sand");
  _title->h_align = HAlign::center;
  _title->set_rect(TITLE_AT);

  _lockbox = &add<LockboxView>(_look);
  _lockbox->set_rect(BOX_AT);
  _bar = &add<NeedleBar>(_look);
  _bar->set_rect(BAR_AT);

  _message = &add<Label>("Message", "");
  _message->h_align = HAlign::center;
  set_message_line(*_message);

  _bottom = &add<Box>("Bottom", Axis::vertical, Art::GAP);
  _bottom->set_rect(BOTTOM_AT);
  _bottom->align = Align::end;

  // 3. A box of the second tier at once when asked for and when there is
  // one; otherwise the list (which stands still: no clock runs for it).
  if (g.has_arg("--tier=1") && _rules.tiers.size() > 1) {
    start_box(1);
  } else {
    show_tiers();
  }
  finish_building();
}

// ---- play ----

void SalvageScreen::show_tiers() {
  Services& s = services();
  Art& art = g().art;
  _look.running = false;
  _look.box.reset();
  _lockbox->visible = false;
  clear_bottom();
  _bottom->set_rect(LIST_AT);
  _bottom->align = Align::center;
  _title->text = _free ? "FREE BOX" : "SALVAGE";
  show_message(_free ? FREE_NOTE : PAID_NOTE, MessageStyle::note);

  for (size_t i = 0; i < _rules.tiers.size(); ++i) {
    const SalvageTier& tier = _rules.tiers[i];
    const std::string line = text::upper(tier.name) + "  " + std::to_string(tier.clicks) +
                             " clicks  pays " + std::to_string(tier.pays);
    auto button = std::make_unique<TierButton>(line, tier.zone, _look.ink, _look.rust);
    button->font_size = 36;
    button->min_size_custom.y = 150;
    art.style_button(*button);
    TierButton* raw = button.get();
    raw->listen(raw->down, [&art, raw] { art.punch(*raw); });
    _bottom->adopt(std::move(button));
    on_tap_guarded(*raw, [this, i] { start_box(i); });
  }

  // A toggle left on from an earlier box switches off once no lockpick is held.
  const int64_t picks = Workshop::count(s, LOCKPICK);
  if (_lockpick_on && picks <= 0) _lockpick_on = false;
  Box& row = _bottom->adopt(art.row());
  Button& toggle = row.adopt(art.button(lockpick_text(), 40));
  toggle.name = "Lockpick";
  toggle.stretch = true;
  toggle.disabled = picks <= 0;
  on_tap_guarded(toggle, [this] {
    _lockpick_on = !_lockpick_on;
    g().haptic.tick();
    show_tiers();
  });
  Button& yard = row.adopt(yard_button(40));
  yard.min_size_custom.x = 260;
}

void SalvageScreen::start_box(size_t tier) {
  if (tier >= _rules.tiers.size()) {
    show_tiers();
    return;
  }
  Services& s = services();
  // The free box is used from the moment it is started, on the visit's day.
  if (_free) Daily::use_box(s, _visit_day);
  _tier = tier;
  // The box's zones are drawn from its own unit, begun here: a box is free,
  // so the unit is written with the round it ends in (or anything before).
  _unit = begin_unit();
  _taps = Record::array();
  _look.box.emplace(_rules.tiers[tier], s.rng);
  // The pick is offered now but spent only when a miss is forgiven.
  if (_lockpick_on && Workshop::count(s, LOCKPICK) > 0) _look.box->set_picks(1);
  _look.t = 0;
  _look.running = true;
  _look.flash_until = -1;
  _look.hit_at = -1;
  run_clock();
  set_title_for_box();
  show_message("", MessageStyle::result);

  // The box closed and in its place, without the last box's stamp or effects.
  for (const char* tag : {"shake", "lid"}) {
    if (Tween* running = tagged_tween(tag)) running->kill();
  }
  _look.lid_lift = 0;
  _look.lid_alpha = 1;
  _lockbox->set_rect(BOX_AT);
  for (const auto& child : _lockbox->children()) {
    child->visible = false;
    child->queue_free();
  }
  _lockbox->visible = true;

  clear_bottom();
  Button& tap_button = _bottom->adopt(g().art.button("TAP", 96, Accent::yes));
  tap_button.name = "Tap";
  tap_button.min_size_custom.y = TAP_H;
  // Timing is judged at the touch: the lift comes a moment later, and at the
  // faster speeds a tenth of a second moves the needle by a whole zone.
  tap_button.fires = Fire::on_press;
  // Each click is the play, from the first moment of the box: no wait.
  tap_button.tap_guard = TapGuard::none;
  on_tap_guarded(tap_button, [this] { tap(); });
  g().haptic.tick();
}

void SalvageScreen::tap() {
  if (!_look.running || !_look.box) return;
  Services& s = services();
  Salvage& box = *_look.box;
  const auto zone = box.zone();
  const SalvageTap result = box.click(_look.t);
  _taps.push_back(
      {{"t", _look.t}, {"zone", {zone.first, zone.second}}, {"result", salvage_tap_text(result)}});
  switch (result) {
    case SalvageTap::hit:
      g().haptic.tick();
      g().sound.play(Cue::needle_hit);
      show_message(hits_text(box), MessageStyle::result);
      _look.flashed = zone;
      _look.flash_until = _look.clock + FLASH_SECS;
      _look.hit_at = _look.clock;
      break;
    case SalvageTap::forgiven:
      Workshop::use(s, LOCKPICK);
      _lockpick_on = Workshop::count(s, LOCKPICK) > 0;
      set_title_for_box();
      show_message("PICKED   " + hits_text(box), MessageStyle::result);
      g().haptic.tick();
      g().sound.play(Cue::needle_hit);
      break;
    case SalvageTap::miss:
      _sealed_this_visit = true;
      _look.running = false;
      g().haptic.tick();
      g().sound.play(Cue::needle_seal);
      show_message("SEALED", MessageStyle::result);
      record_box(0);
      seal_effect();
      finish_box(BoxEnd::sealed);
      break;
    case SalvageTap::open: {
      _look.running = false;
      g().haptic.heavy();
      const int64_t paid = box.payout();
      const bool first_try = !_sealed_this_visit;
      // A free game: nothing is staked, the box's payout is the round.
      play_round(
          0,
          [&] {
            RoundResult round = RoundResult::finished(0, paid);
            round.note("salvage_open");
            if (first_try) round.note("salvage_first_try");
            if (_unit) round.decided_by(box_record()).sealed_by(*_unit);
            return round;
          },
          [this, paid] {
            g().sound.play(Cue::needle_hit);
            g().sound.result(0, paid);
            show_message("OPEN   +" + std::to_string(paid), MessageStyle::result);
            open_effect();
            finish_box(BoxEnd::opened);
          });
      break;
    }
    case SalvageTap::sealed:
      break;
  }
}

void SalvageScreen::run_clock() {
  // The needle's clock runs on frame time, and only while the game is not
  // paused: the needle stands still while the pause menu is open. Once the
  // box is over and its last flash has faded, nothing on the bar moves, so
  // the clock stops and the screen is still until the next tap.
  set_process([this](double dt) {
    _look.clock += dt;
    if (_look.running) {
      _look.t += dt;
    } else if (_look.clock >= _look.flash_until &&
               _look.clock - _look.hit_at >= LockboxView::GROW_SECS) {
      set_process(nullptr);
    }
  });
}

Record SalvageScreen::box_record() const {
  return {{"tier", _tier}, {"box", _rules.tiers[_tier].name}, {"taps", _taps}};
}

void SalvageScreen::record_box(int64_t paid) {
  if (!_unit) return;
  RoundResult round;
  round.paid = paid;
  round.decided_by(box_record(), tier_label()).sealed_by(*_unit);
  Round::settle(services(), GAME, round);
}

void SalvageScreen::finish_box(BoxEnd end) {
  clear_bottom();
  // One box on the free visit, and an opened box is the end of a visit.
  if (end == BoxEnd::opened || _free) {
    bottom_button("BACK TO THE YARD", 56, Accent::yes, [this] {
      g().haptic.tick();
      go_yard();
    });
    return;
  }
  bottom_button("TRY AGAIN", 56, Accent::yes, [this] { start_box(_tier); });
  bottom_button("PICK A BOX", 56, Accent::no, [this] {
    g().haptic.tick();
    show_tiers();
  });
}

void SalvageScreen::set_title_for_box() {
  if (!_look.box) return;
  _title->text =
      text::upper(_look.box->tier().name) + (_look.box->picks() > 0 ? "   LOCKPICK" : "");
}

// ---- the bottom area ----

void SalvageScreen::clear_bottom() {
  _bottom->set_rect(BOTTOM_AT);
  _bottom->align = Align::end;
  // Deferred: the button being pressed may be among them. Hidden at once so
  // that what replaces them is laid out in their place this frame.
  for (const auto& child : _bottom->children()) {
    child->visible = false;
    child->queue_free();
  }
}

Button& SalvageScreen::bottom_button(const std::string& label, float size, Accent accent,
                                     std::function<void()> action) {
  Button& b = _bottom->adopt(g().art.button(label, size, accent));
  on_tap_guarded(b, std::move(action));
  return b;
}

std::string SalvageScreen::lockpick_text() const {
  return "LOCKPICK x" + std::to_string(Workshop::count(services(), LOCKPICK)) + "  " +
         (_lockpick_on ? "ON" : "OFF");
}

// ---- effects ----

void SalvageScreen::show_message(const std::string& line, MessageStyle style) {
  Art& art = g().art;
  if (style == MessageStyle::note) {
    art.style_label(*_message, 32, "mono", "sand");
    _message->set_rect(NOTE_AT);
  } else {
    art.style_label(*_message, 44, "heavy", "rust");
    _message->set_rect(MESSAGE_AT);
  }
  _message->text = line;
}

Node& SalvageScreen::add_stamp(const std::string& line, Vec2 size, Color face, Color ink,
                               Color border) {
  Panel& stamp = _lockbox->add<Panel>("Stamp", face);
  stamp.border = border;
  stamp.border_width = 6;
  stamp.set_rect(
      {(LockboxView::SIZE.x - size.x) / 2, (LockboxView::SIZE.y - size.y) / 2, size.x, size.y});
  stamp.pivot = {size.x / 2, size.y / 2};
  Label& text = stamp.add<Label>("StampText", line);
  g().art.style_label(text, 84, "heavy", "sand");
  text.color = ink;
  text.h_align = HAlign::center;
  text.v_align = VAlign::center;
  text.fill_parent();
  return stamp;
}

void SalvageScreen::seal_effect() {
  Node& stamp = add_stamp("SEALED", {500, 130}, _look.ink, _look.rust, _look.rust);
  stamp.rotation = STAMP_TURN;  // stamped in a hurry; the payout's stamp sits square
  if (!_look.effects) return;
  stamp.scale = {1.7f, 1.7f};
  stamp.opacity = 0;
  stamp.tween().to(stamp.scale, Vec2{1, 1}, 0.12, Ease::quad_in).with().to(stamp.opacity, 1, 0.08);

  // Eight shrinking jolts, then straight back into place.
  Tween& shake = tween("shake");
  Vec2 from{0, 0};
  for (int i = 0; i < 8; ++i) {
    const double a = 18.0 * (1.0 - i / 8.0);
    const Vec2 to{static_cast<float>((_fx_rng.randf() * 2 - 1) * a),
                  static_cast<float>((_fx_rng.randf() * 2 - 1) * 0.4 * a)};
    shake.method(
        [this, from, to](float k) {
          _lockbox->set_rect({BOX_AT.x + from.x + (to.x - from.x) * k,
                              BOX_AT.y + from.y + (to.y - from.y) * k, BOX_AT.w, BOX_AT.h});
        },
        0, 1, 0.025);
    from = to;
  }
  shake.call([this] { _lockbox->set_rect(BOX_AT); });
}

void SalvageScreen::open_effect() {
  _look.hit_at = -1;
  Node& stamp = add_stamp("+" + std::to_string(_look.box ? _look.box->payout() : 0), {420, 130},
                          _look.rust, _look.ink, _look.sand);
  if (!_look.effects) {
    _look.lid_lift = LockboxView::LID_H;
    _look.lid_alpha = 0;
    return;
  }
  tween("lid")
      .to(_look.lid_lift, LockboxView::LID_H, 0.25, Ease::quad_out)
      .with()
      .to(_look.lid_alpha, 0, 0.25, Ease::quad_out);
  stamp.opacity = 0;
  stamp.scale = {1.9f, 1.9f};
  stamp.tween()
      .wait(0.2)
      .to(stamp.opacity, 1, 0.04)
      .with()
      .to(stamp.scale, Vec2{1, 1}, 0.16, Ease::back_out);
}
