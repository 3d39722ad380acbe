#include "games/dice/dice_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/progression/saved_hand.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/common/fixed_bets.h"
#include "games/dice/dice_felt.h"
#include "games/dice/die_view.h"
#include "games/dice/rules_plate.h"
#include "kit/panel.h"
#include "services/data_files.h"
#include "services/save.h"

namespace {
constexpr Rect TITLE{40, 96, 1000, 72};
constexpr Rect FELT{40, 180, DiceFelt::W, DiceFelt::H};
constexpr Rect MESSAGE{40, 836, 1000, 64};
constexpr Rect SUB{40, 904, 1000, 40};
constexpr Rect PLATE{40, 974, 1000, 340};

// The dice rules and, without a door, a tier of the rules' own bets.
DiceRules load_rules() {
  auto rules = DiceRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  return *rules.value;
}

Record tier_of(const DiceRules& rules) {
  return Record{{"bets", rules.bets}};
}

std::string num(int64_t n) {
  return std::to_string(n);
}
}  // namespace

DiceScreen::DiceScreen(Globals& g, const Record& pick) : DiceScreen(g, pick, load_rules()) {}

DiceScreen::DiceScreen(Globals& g, const Record& pick, DiceRules rules)
    : FixedBetScreen(g, pick, std::string(GAME), tier_of(rules), NoFx::honoured, BetMemory::setting,
                     "--roll") {
  Art& art = g.art;
  _craps.emplace(std::move(rules), services().rng);

  // The saved point, if one is open (it brings its tier and its bet), else
  // the remembered bet the base started with.
  resume();

  add_balance(SitLine::no);
  Label& title = adopt(art.label(_craps->rules().name, 60, "heavy", "sand"));
  title.name = "Title";
  title.set_rect(TITLE);

  _felt = &add<DiceFelt>(g, _craps->rules());
  _felt->set_rect(FELT);

  add_message_line(*this).set_rect(MESSAGE);
  _sub = &adopt(art.label("", 30, "mono", "sand"));
  _sub->name = "SubLine";
  _sub->set_rect(SUB);

  Panel& frame = add<Panel>("RulesFrame", art.alpha("ink", 0.45f));
  frame.border = art.alpha("sand", 0.25f);
  frame.border_width = 3;
  frame.set_rect(PLATE);
  frame.adopt(rules_plate(g, *_craps)).fill_parent(26);

  // The bottom, from the top: room for a RESUME of another game's hand, the
  // bets, the field and the way out, and ROLL.
  Box& bottom = art.bottom_stack(*this, 40, 40);
  bottom.spacing = Art::GAP;
  _notice = &bottom.add<Box>("Notice", Axis::vertical, 0);
  add_bet_row(bottom);
  Box& row = bottom.adopt(art.row());
  _field = &row.adopt(art.button("", 44));
  _field->name = "Field";
  _field->stretch = true;
  _field->stretch_ratio = 1.6f;
  _field->min_size_custom.y = Art::REACH;
  _field->listen(_field->pressed, [this] { toggle_field(); });
  Button& yard = row.adopt(yard_button(44));
  yard.stretch = true;
  yard.min_size_custom.y = Art::REACH;
  add_main_button(bottom, "Roll");

  _felt->show_table(_st);
  _felt->show_dice(_st.dice);
  if (!comeout()) message().text = "POINT IS " + num(_st.point);
  start_machine();
}

// ---- the table ----

void DiceScreen::resume() {
  InPlay slot = in_play();
  const Record* saved = slot.state(GAME);
  if (!saved) return;
  const SavedHandVerdict verdict =
      SavedHand::check(services().save, GAME, *saved, slot.tier(GAME), tier());
  if (!verdict.resumable()) {
    // The table comes out at the door's stakes; the pass line's stake was
    // counted when it was taken, at the come-out.
    clear_unresumable(verdict.damage, verdict.stake);
    return;
  }
  set_tier(verdict.tier);
  _st = *CrapsState::from_dict(*saved);
  start_bet(std::nullopt);  // the bets of the tier it brought
  set_bet(_st.pass);        // one of them, as checked above
}

int64_t DiceScreen::cost() const {
  return (comeout() ? bet() : 0) + (_field_on ? bet() : 0);
}

void DiceScreen::refresh_controls() {
  const int64_t balance = services().bank.glomb();
  if (comeout()) cover_bet();
  if (_field_on && cost() > balance) _field_on = false;

  bet_row().refresh(bet(), balance, !bets_open());

  _field->text = "FIELD " + num(bet()) + "  " + (_field_on ? "ON" : "OFF");
  g().art.style_button(*_field, _field_on ? Accent::yes : Accent::no);
  const int64_t field_needs = comeout() ? 2 * bet() : bet();
  _field->disabled = busy() || (!_field_on && balance < field_needs);

  // ROLL stays enabled when the balance is short: the tap says why it cannot roll.
  main_button().text = main_text(idle_text());
  main_button().disabled = busy();
  _felt->show_field(_field_on, bet());
}

std::string DiceScreen::idle_text() const {
  std::string text = comeout() ? "ROLL  " + num(bet()) : "ROLL";
  if (_field_on) text += "  + FIELD";
  return text;
}

// ---- the controls ----

void DiceScreen::toggle_field() {
  if (busy()) return;
  _field_on = !_field_on;
  g().haptic.tick();
  refresh_controls();
}

void DiceScreen::play() {
  if (busy() || revealing()) return;
  Services& s = services();
  // A come-out roll would write this table's point over another game's open
  // hand: the player is led back to that hand instead.
  if (refused_for_open_hand(*_notice)) return;
  const int64_t charge = cost();
  if (!ready_to_play(charge)) return;
  const int64_t field_stake = _field_on ? bet() : 0;
  FairUnit unit = begin_unit();
  const RollResult result = _craps->roll(_st, bet(), field_stake);
  Record what = {{"dice", result.dice},
                 {"point_before", _st.point},
                 {"pass_stake", result.pass_stake},
                 {"field_stake", field_stake},
                 {"pass", pass_result_text(result.pass_result)},
                 {"pass_return", result.pass_return},
                 {"field_return", result.field_return}};
  const int64_t paid = result.pass_return + result.field_return;
  const int64_t before = s.bank.glomb();

  if (paid > 0) hold();
  _showing = Shown{result, paid, field_stake, charge};
  const bool rolled = play_round(
      charge,
      [&] {
        RoundResult round;
        round.paid = paid;
        round.ledger = LedgerEntry{result.resolved ? 1 : 0, charge, paid};
        if (result.resolved) {
          round.hand = OpenHand::clear;
          round.note("play");
          if (result.pass_result == PassResult::win) round.note("dice_win");
        } else {
          round.keep_hand(result.state.to_dict(), tier());
        }
        round.decided_by(std::move(what)).sealed_by(unit);
        _st = result.state;
        return round;
      },
      [this, shown = before - charge] { reveal(shown); });
  if (!rolled) {  // nothing was charged: the table stays as it was
    _showing.reset();
    release();
    refresh_controls();
  }
}

// ---- the roll shown ----

std::array<int64_t, 2> DiceScreen::tumble_faces(int k) {
  return {(5 * k + 1) % 6 + 1, (3 * k + 4) % 6 + 1};
}

float DiceScreen::tumble_turn(size_t i, int k) {
  const double settle = 1.0 - static_cast<double>(k) / STEPS;
  return static_cast<float>(std::sin(k * (1.7 + static_cast<double>(i))) * 0.25 * settle);
}

void DiceScreen::reveal(int64_t shown) {
  _sub->text.clear();
  begin_show(shown);
  if (!effects()) {
    land();
    return;
  }
  g().sound.play(Cue::dice_roll);
  Tween& t = tween("tumble");
  t.method(
       [this, last = -1](float v) mutable {
         const int k = std::min(static_cast<int>(v), STEPS);
         if (k == last) return;  // the faces change only at each step
         last = k;
         tumble_step(k);
       },
       0, static_cast<float>(STEPS), TUMBLE)
      .call([this] { land(); });
}

void DiceScreen::tumble_step(int k) {
  if (!_showing) return;
  if (k >= STEPS) {
    _felt->show_dice(_showing->result.dice);
    return;
  }
  const std::array<int64_t, 2> faces = tumble_faces(k);
  for (size_t i = 0; i < 2; ++i) {
    _felt->die(i).face = faces[i];
    _felt->die(i).rotation = tumble_turn(i, k);
  }
}

void DiceScreen::land() {
  if (!_showing) return;
  const Shown shown = *_showing;
  _showing.reset();
  _felt->show_dice(shown.result.dice);
  _felt->show_table(_st);
  describe(shown);
  g().sound.play(Cue::dice_land);
  g().sound.result(shown.charge, shown.paid);
  if (shown.paid > 0) {
    g().haptic.heavy();
  } else {
    g().haptic.tick();
  }
  end_show();
}

void DiceScreen::describe(const Shown& shown) {
  const RollResult& r = shown.result;
  const std::string total = num(r.total) + "   ";
  switch (r.pass_result) {
    case PassResult::win:
      message().text = total + "PASS WINS  +" + num(r.pass_return);
      break;
    case PassResult::lose:
      message().text = total + (r.came_out ? "CRAPS" : "SEVEN OUT");
      break;
    case PassResult::point:
      message().text = total + "POINT IS " + num(r.total);
      break;
    case PassResult::hold:
      message().text = total + "ROLL AGAIN";
      break;
  }
  // What each bet did, each amount paid back with its stake as on every
  // machine: the pass line when it lost, the field whenever it rode.
  std::vector<std::string> parts;
  if (r.pass_result == PassResult::lose) parts.push_back("PASS LOST " + num(r.pass_stake));
  if (shown.field_stake > 0) {
    parts.push_back(r.field_return > 0 ? "FIELD PAID +" + num(r.field_return)
                                       : "FIELD LOST " + num(shown.field_stake));
  }
  std::string sub;
  for (const std::string& part : parts) sub += (sub.empty() ? "" : "   \xC2\xB7   ") + part;
  _sub->text = sub;
}
