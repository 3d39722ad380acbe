#include "games/blackjack/blackjack_screen.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "core/progression/goals.h"
#include "core/progression/saved_hand.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/blackjack/blackjack_row.h"
#include "games/blackjack/hand_stack.h"
#include "games/cards/card.h"
#include "kit/panel.h"
#include "services/data_files.h"

namespace {
// Between the sit line and the hint switch.
constexpr float SIT_GAP = 16;

Record default_tier() {
  return SavedHand::default_tier(BlackjackScreen::GAME);
}

// A multiple as odds players know: 1.5 is 3 TO 2, 1.2 is 6 TO 5.
std::string odds_text(double pays) {
  for (int d = 1; d <= 10; ++d) {
    const double n = pays * d;
    if (std::abs(n - std::round(n)) < 1e-9)
      return std::to_string(static_cast<int64_t>(std::round(n))) + " TO " + std::to_string(d);
  }
  return std::to_string(pays) + " TO 1";
}

std::string felt_text(const BlackjackRules& rules) {
  std::string out = "BLACKJACK PAYS " + odds_text(rules.blackjack_pays) + "\n";
  out += rules.dealer_stands_soft17 ? "DEALER STANDS ON SOFT 17" : "DEALER DRAWS TO SOFT 17";
  if (rules.insurance) out += "\nINSURANCE PAYS 2 TO 1";
  return out;
}
}  // namespace

BlackjackScreen::BlackjackScreen(Globals& g, const Record& pick)
    : GameScreen(g, pick, std::string(GAME), default_tier(), TierForm::range, NoFx::ignored) {
  Art& art = g.art;
  _valuer =
      std::make_unique<Valuer>(g.services.wait_for_work ? Valuer::Wait::yes : Valuer::Wait::no);
  // The values of a decision show on the buttons once the worker has them.
  set_process([this](double) { pick_up_decision(); });

  // 1. The rules, the background with the balance and the sit line, and the shoe.
  auto rules = BlackjackRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  _rules = *rules.value;
  add_balance();
  Panel& shoe = add<Panel>("Shoe", art.color("ink"));
  shoe.border = art.alpha("sand", 0.35f);
  shoe.border_width = 3;
  shoe.set_rect(SHOE);
  Panel& slot = shoe.add<Panel>("ShoeMouth", art.alpha("sand", 0.12f));
  slot.set_rect({14, 16, SHOE.w - 28, 10});
  _shoe = &shoe;

  // The hint switch, under the shoe: off until the player turns it on. It
  // ends a finger's gap short of the pause button beside it.
  auto hint = art.button("", 30);
  hint->name = "Hint";
  const Rect hint_at{SHOE.x - 82, SHOE.bottom() + 14, SHOE.w + 76, Art::REACH};
  hint->min_size_custom = hint_at.size();
  hint->set_rect(hint_at);
  hint->listen(hint->pressed, [this] { toggle_hint(); });
  _hint = &adopt(std::move(hint));
  _hint->text = hint_on() ? "HINT ON" : "HINT OFF";
  // The sit line ends short of the shoe and the hint beside it (a play cost
  // at a large text size would run under them).
  if (Label* sit = sit_label()) sit->fit_width = _hint->rect().x - SIT_GAP - sit->rect().x;

  // The felt's printed rules in the middle of the table, under everything on
  // it: large and muted, yet readable.
  Label& felt = add<Label>("Felt", felt_text(*_rules));
  art.style_label(felt, 50, "heavy", "sand");
  felt.color = art.alpha("sand", 0.45f);
  felt.h_align = HAlign::center;
  felt.set_rect({40, 640, ROW_W, 200});

  // 2. The table, top to bottom: the dealer, the house edge, the hands, the
  // message and the bottom area.
  Box& table = add<Box>("Table", Axis::vertical, 12);
  table.anchor_right = table.anchor_bottom = 1;
  table.offset_left = 40;
  table.offset_right = -40;
  table.offset_top = 150;
  table.offset_bottom = -50;
  _title = &table.adopt(art.label("DEALER", 56));
  _title->name = "DealerTitle";
  _dealer_cards = &table.add<Node>("DealerCards");
  _dealer_cards->min_size_custom = {ROW_W, BlackjackRow::CARD_H};
  Label& edge =
      table.adopt(art.label(record::text_or(_rules->source, "house_edge_text", ""), 24, "mono"));
  edge.name = "HouseEdge";
  edge.wrap = true;
  edge.color = art.alpha("sand", 0.6f);
  _hands = &table.add<HandStack>("Hands");
  _hands->stretch = true;
  _message = &table.adopt(art.label("", 48, "heavy", "rust"));
  _message->name = "Message";
  _message->min_size_custom.y = 64;
  set_message_line(*_message);
  _bottom = &table.add<Box>("Bottom", Axis::vertical, Art::GAP);
  // Room for two rows of buttons even while the reveal has none, so the
  // hands do not jump down and back up as a round ends.
  _bottom->min_size_custom.y = 300;
  _bottom->align = Align::end;

  // Cards in the air fly over the table but under the pause panel.
  _flights = &add<Node>("Flights");
  _flights->anchor_right = _flights->anchor_bottom = 1;

  // 3. The saved round, a deal at once, or the bet bar; then the pause menu,
  // READY and the picture.
  resume_or_start();
  finish_building();
  // The shoe stands where the commitment line usually ends: it ends short of it.
  commitment_label()->set_rect({SHOE.x - 352, 44, 340, 30});
}

// ---- the round ----

void BlackjackScreen::resume_or_start() {
  InPlay slot = in_play();
  if (const Record* state = slot.state(GAME)) {
    const SavedHandVerdict verdict =
        SavedHand::check(services().save, GAME, *state, slot.tier(GAME), tier());
    if (verdict.resumable()) {
      set_tier(verdict.tier);
      _bj = Blackjack::from_dict(*state);
      render();
      return;
    }
    clear_unresumable(verdict.damage, verdict.stake);
  }
  // The note of a damaged round cleared stays over the bet bar.
  const std::string note = _message->text;
  show_betting();
  if (_message->text.empty()) _message->text = note;
  if (g().has_arg("--deal")) {
    services().rng.seed(1);
    deal(record::int_or(tier(), "min", 5));
  }
}

void BlackjackScreen::deal(int64_t bet) {
  Services& s = services();
  if (refused_for_open_hand(*_bottom)) return;
  if (bet < 0 || s.bank.glomb() < bet) {
    refuse(NOT_ENOUGH);
    return;
  }
  // The stake, the new round and its store (or its settlement) reach the
  // disk in one write: a crash can never keep the stake and lose the round.
  play_round(
      bet,
      [&] {
        hold();
        _shown.clear();
        _face_down.clear();
        std::vector<int> shoe = _bj ? _bj->take_shoe() : std::vector<int>{};
        const size_t before = shoe.size();
        // A new shoe is a new unit: the last shoe's seed is revealed, and the
        // new one is shuffled from the key of the seed committed before.
        if (before < static_cast<size_t>(_rules->cut)) {
          end_unit();
          begin_unit(UnitSpan::many_rounds);
        }
        _bj.emplace(_rules);
        _redealt = Record::array();
        _bj->start(bet, std::move(shoe), s.rng);
        if (_bj->shoe().size() > before) Workshop::set_redeal_used(s, false);
        return store_or_settle();
      },
      [this] { render(); });
}

void BlackjackScreen::act(BlackjackAction action) {
  if (!_bj || !_bj->allows(action)) return;
  Services& s = services();
  const int64_t cost = _bj->cost(action);
  if (cost > 0 && s.bank.glomb() < cost) {
    refuse(NOT_ENOUGH);
    return;
  }
  g().haptic.tick();
  const std::optional<Decision>& valued = decision_now();
  play_round(
      cost,
      [&] {
        hold();
        const size_t hand = _bj->cur();
        // What the choice gives up against the best one, in the same write.
        if (valued) Ledger::add_play_cost(s.save, GAME, valued->shortfall(action));
        _bj->act(action);
        const bool draws = action == BlackjackAction::hit || action == BlackjackAction::double_down;
        if (draws && Blackjack::value(_bj->hands()[hand].cards).total > 21)
          _shake_row = static_cast<int>(hand);
        return store_or_settle();
      },
      [this] { render(); });
}

bool BlackjackScreen::redeal_offered() const {
  Services& s = services();
  return _bj && _bj->can_redeal() && !Workshop::redeal_used(s) &&
         Workshop::count(s, REDEAL_ITEM) > 0;
}

void BlackjackScreen::use_redeal() {
  if (!redeal_offered()) return;
  Services& s = services();
  g().haptic.tick();
  hold();
  settle(
      [&] {
        Workshop::use(s, REDEAL_ITEM);
        Workshop::set_redeal_used(s, true);
        _redealt = _bj->hands()[0].cards;  // drawn from the shoe too: on record
        _bj->redeal();
        Round::settle(s, GAME, store_or_settle());
      },
      [this] {
        _shown.erase("h0_0");
        _shown.erase("h0_1");
        render();
      });
}

RoundResult BlackjackScreen::store_or_settle() {
  RoundResult round;
  if (_bj->state() != BlackjackState::settled) {
    round.keep_hand(_bj->to_dict(), tier());
    return round;
  }
  const int64_t paid = _bj->payout();
  const int64_t staked = _bj->staked();
  round.paid = paid;
  round.ledger = LedgerEntry{1, staked, paid};
  round.hand = OpenHand::clear;
  round.note("play").note(paid > staked ? "bj_win" : paid < staked ? "bj_loss" : "bj_push");
  round.decided_by(dealt_record());
  if (_bj->hands().size() == 1 && _bj->hands()[0].result == HandResult::blackjack)
    round.note("bj_natural");
  return round;
}

Record BlackjackScreen::dealt_record() const {
  Record hands = Record::array();
  Record bets = Record::array();
  for (const BlackjackHand& hand : _bj->hands()) {
    hands.push_back(hand.cards);
    bets.push_back(hand.bet);
  }
  // Each hand's stake (a double doubles it) and the insurance: with the
  // cards they are all a payout is worked out from.
  return {
      {"hands", std::move(hands)}, {"bets", std::move(bets)}, {"insurance", _bj->insurance_bet()},
      {"dealer", _bj->dealer()},   {"redealt", _redealt},     {"shoe_left", _bj->shoe().size()}};
}

// ---- the hint ----

bool BlackjackScreen::hint_on() const {
  return g().services.settings.flag("hint");
}

void BlackjackScreen::toggle_hint() {
  g().services.settings.set_value("hint", !hint_on());
  _hint->text = hint_on() ? "HINT ON" : "HINT OFF";
  if (_grid) update_grid();
}

void BlackjackScreen::value_decision() {
  // Worked out whether the hint shows or not: the play cost counts every
  // choice. A step of the round waits for one decision, so this runs once
  // per step, never per frame, and off the frame thread: a deep shoe's
  // values take milliseconds. The worker values its own copy of the round.
  _decision.reset();
  _valued = false;
  ++_step;
  _valuer->start(_step, [round = *_bj] { return BlackjackOdds::decision(round); });
  pick_up_decision();
}

void BlackjackScreen::pick_up_decision() {
  if (_valued || _step == 0) return;
  std::optional<std::optional<Decision>> ready = _valuer->take(_step);
  if (!ready) return;
  _decision = std::move(*ready);
  _valued = true;
  if (_grid && hint_on()) update_grid();
}

const std::optional<Decision>& BlackjackScreen::decision_now() {
  if (!_valued && _step > 0) {
    // A tap quicker than the worker: the choice waits for its values.
    if (std::optional<std::optional<Decision>> ready = _valuer->wait(_step)) {
      _decision = std::move(*ready);
      _valued = true;
    }
  }
  return _decision;
}
