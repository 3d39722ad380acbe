#include "games/blackjack/blackjack_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "core/progression/goals.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/blackjack/blackjack_row.h"
#include "games/blackjack/hand_stack.h"
#include "games/cards/card.h"
#include "games/cards/card_flight.h"
#include "games/common/bet_bar.h"
#include "kit/grid.h"
#include "kit/panel.h"
#include "services/data_files.h"

namespace {
constexpr const char* REDEAL = "redeal";
// Where the shoe sits: left of the pause button at the top right.
constexpr Rect SHOE{812, 28, 104, 80};
// Between the sit line and the hint switch.
constexpr float SIT_GAP = 16;
constexpr Rect COMMITMENT_BESIDE_SHOE{SHOE.x - 352, 44, 340, 30};

Record default_tier() {
  return Record{{"min", 5}, {"max", 50}, {"chips", Record::array({5, 10, 25})}};
}

// "no_insurance" reads NO INSURANCE.
std::string action_text(BlackjackAction action) {
  std::string out = text::upper(action_name(action));
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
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

  // The hint switch, under the shoe: off until the player turns it on.
  auto hint = art.button("", 30);
  hint->name = "Hint";
  hint->min_size_custom = {SHOE.w + 80, 56};
  hint->set_rect({SHOE.x - 40, SHOE.bottom() + 14, SHOE.w + 80, 56});
  hint->listen(hint->pressed, [this] { toggle_hint(); });
  _hint = &adopt(std::move(hint));
  _hint->text = hint_on() ? "HINT ON" : "HINT OFF";
  // The sit line ends short of the shoe and the hint beside it (a play cost
  // at a large text size would run under them).
  if (Label* sit = sit_label()) sit->fit_width = _hint->rect().x - SIT_GAP - sit->rect().x;

  // The felt's printed rules, faint in the middle of the table, under everything on it.
  Label& felt = add<Label>("Felt", felt_text(*_rules));
  art.style_label(felt, 44, "heavy", "sand");
  felt.color = art.alpha("sand", 0.13f);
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
  _bottom = &table.add<Box>("Bottom", Axis::vertical, 20);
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
  commitment_label()->set_rect(COMMITMENT_BESIDE_SHOE);
}

// ---- the round ----

void BlackjackScreen::resume_or_start() {
  InPlay slot = in_play();
  if (const Record* state = slot.state(GAME)) {
    auto round = Blackjack::from_dict(*state);
    // A round is only ever stored open; anything else in the slot is damage.
    if (round &&
        (round->state() == BlackjackState::insurance || round->state() == BlackjackState::player)) {
      if (const Record* tier = slot.tier(GAME)) set_tier(*tier);
      _bj = std::move(round);
      render();
      return;
    }
    slot.clear(GAME);
  }
  if (g().has_arg("--deal")) {
    show_betting();
    services().rng.seed(1);
    deal(record::int_or(tier(), "min", 5));
    return;
  }
  show_betting();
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
          begin_unit(false);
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
  play_round(
      cost,
      [&] {
        hold();
        const size_t hand = _bj->cur();
        // What the choice gives up against the best one, in the same write.
        if (_decision) Ledger::add_play_cost(s.save, GAME, _decision->shortfall(action));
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
  return _bj && _bj->can_redeal() && !Workshop::redeal_used(s) && Workshop::count(s, REDEAL) > 0;
}

void BlackjackScreen::use_redeal() {
  if (!redeal_offered()) return;
  Services& s = services();
  g().haptic.tick();
  hold();
  settle(
      [&] {
        Workshop::use(s, REDEAL);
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

// ---- drawing the table ----

void BlackjackScreen::clear_table(KeepGrid keep) {
  std::vector<Node*> areas{_dealer_cards, _hands};
  if (keep == KeepGrid::no) {
    areas.push_back(_bottom);
    _grid = nullptr;
    _grid_phase = BlackjackState::settled;
    _grid_buttons.clear();
  }
  for (Node* area : areas) {
    if (in_tree()) {
      // Deferred: the button being tapped may be among them.
      for (const auto& c : area->children()) c->queue_free();
    } else {
      while (!area->children().empty()) area->detach_child(*area->children().back());
    }
  }
  _rows.clear();
  _dealer_shown.clear();
  _hand_cards.clear();
  _message->text = "";
  _message->scale = {1, 1};
}

void BlackjackScreen::show_betting() {
  ++_gen;
  release();
  clear_table(KeepGrid::no);
  _shown.clear();
  _title->text = "DEALER";
  _hands->focus = -1;
  Art& art = g().art;
  for (size_t i = 0; i < 2; ++i)
    _dealer_cards->adopt(BlackjackRow::outline(art, i, ROW_W, GHOST_A));

  const LedgerEntry entry = Ledger::entry(services().save, GAME);
  Label& record = _hands->adopt(art.label("HANDS " + std::to_string(entry.hands) + "   NET " +
                                              text::signed_num(entry.net(), text::Zero::plain),
                                          28, "mono"));
  record.name = "TableRecord";
  record.color = art.alpha("sand", 0.6f);
  BlackjackRow& row = _hands->add<BlackjackRow>(art, "TableRow", ROW_W);
  row.line().text = tier_label().empty() ? "TABLE" : text::upper(tier_label()) + " TABLE";
  row.set_frame(art.alpha("ink", 0.35f), art.alpha("sand", 0.3f), 2);
  for (size_t i = 0; i < 2; ++i) {
    Node& ghost = row.cards().adopt(BlackjackRow::outline(art, i, ROW_W, GHOST_A));
    ghost.offset_top += BlackjackRow::CARDS_Y;
    ghost.offset_bottom += BlackjackRow::CARDS_Y;
  }
  show_bet_bar();
}

void BlackjackScreen::show_bet_bar() {
  BetBar& bar = _bottom->add<BetBar>(g());
  bar.setup(tier(), "DEAL", tier_label());
  // After a round, DEAL stands where NEXT HAND stood a moment ago.
  if (_bj) guard_taps();
  if (Node* deal_button = bar.find("Confirm")) deal_button->marks.insert(GUARDED);
  bar.listen(bar.confirmed, [this](int64_t bet) {
    if (!taps_guarded()) deal(bet);
  });
  // Below the table's minimum every chip and DEAL is grey: say why.
  if (services().bank.glomb() < record::int_or(tier(), "min", 0)) _message->text = NOT_ENOUGH;
}

namespace {
// The codes of the cards that show their faces now: a card in the air, or
// one face down, counts for nothing yet.
std::vector<int> shown_codes(const std::vector<Card*>& cards) {
  std::vector<int> codes;
  for (const Card* card : cards) {
    if (card->visible && card->shows_face()) codes.push_back(card->card());
  }
  return codes;
}
}  // namespace

void BlackjackScreen::show_totals() {
  const std::vector<int> dealer = shown_codes(_dealer_shown);
  if (dealer.empty()) {
    _title->text = "DEALER";
  } else {
    const int total = Blackjack::value(dealer).total;
    _title->text = "DEALER  " + std::to_string(total) + (total > 21 ? "  BUST" : "");
  }
  for (size_t h = 0; h < _rows.size() && h < _hand_cards.size(); ++h)
    _rows[h]->line().text = hand_line(h, shown_codes(_hand_cards[h]));
}

std::string BlackjackScreen::hand_line(size_t hand, const std::vector<int>& shown) const {
  std::string line = _results_shown ? result_line(hand) : "";
  if (!shown.empty()) {
    const HandTotal v = Blackjack::value(shown);
    line += (v.soft && v.total <= 21 ? "SOFT " : "") + std::to_string(v.total) +
            (v.total > 21 ? "  BUST" : "") + "   ";
  }
  return line + "BET " + std::to_string(_bj->hands()[hand].bet);
}

Card& BlackjackScreen::add_card(Node& parent, const std::string& key, int code, bool up, Vec2 at) {
  Card& card = parent.add<Card>(g());
  card.name = key;
  card.set_card(code, up);
  card.set_rect({at.x, at.y, Card::W, Card::H});
  return card;
}

void BlackjackScreen::render() {
  ++_gen;
  const bool settled = _bj->state() == BlackjackState::settled;
  const bool fx = effects();
  if (!settled) release();
  // The buttons stay where they are while the round stays in one phase, so a
  // quick second tap lands on the button the finger meant.
  const bool same_phase = !settled && _grid && _grid_phase == _bj->state();
  clear_table(same_phase ? KeepGrid::yes : KeepGrid::no);
  Art& art = g().art;

  struct Deal {
    size_t order;
    Card* card;
  };
  std::vector<Deal> dealing;
  _hole = nullptr;
  _draws.clear();
  _dealer_shown.clear();
  _hand_cards.clear();
  // The results show once the reveal has got there (at once without effects).
  _results_shown = settled && !fx;

  // The dealer: the up card, the hole card face down until the round is
  // over, then the draws, which wait hidden for the reveal.
  const auto& dealer = _bj->dealer();
  bool hole_waits = false;
  for (size_t i = 0; i < dealer.size(); ++i) {
    const std::string key = "d" + std::to_string(i);
    bool up = i == 0 || settled;
    if (i == 1) {
      if (!settled) {
        up = false;
        _face_down.insert(key);
      } else if (fx && (!_shown.contains(key) || _face_down.contains(key))) {
        up = false;
        hole_waits = true;
      } else {
        _face_down.erase(key);
      }
    }
    Card& card = add_card(*_dealer_cards, key, dealer[i], up,
                          {BlackjackRow::card_x(i, dealer.size(), ROW_W), 0});
    if (i == 1 && hole_waits) _hole = &card;
    _dealer_shown.push_back(&card);
    if (fx && !_shown.contains(key)) {
      if (settled && i >= 2) {
        card.visible = false;
        _draws.push_back(&card);
      } else {
        dealing.push_back({2 * i + 1, &card});
      }
    }
    _shown.insert(key);
  }
  // The player's hands; the one in play stays in view when splits outgrow the room.
  const auto& hands = _bj->hands();
  _hands->focus = settled ? -1 : static_cast<int>(_bj->cur());
  for (size_t h = 0; h < hands.size(); ++h) {
    const BlackjackHand& hand = hands[h];
    const bool current = _bj->state() == BlackjackState::player && h == _bj->cur();
    BlackjackRow& row = _hands->add<BlackjackRow>(art, "Hand" + std::to_string(h), ROW_W);
    _rows.push_back(&row);
    _hand_cards.emplace_back();
    if (_bj->insurance_bet() > 0 && h == 0) add_insurance_line(row, settled && !fx);
    row.line().color = art.color(current ? "rust" : "sand");
    if (current) {
      row.set_frame(art.alpha("ink", 0.45f), art.color("rust"), 8);
    } else {
      row.set_frame(art.alpha("ink", 0.35f), art.alpha("sand", 0.35f), 2);
    }
    for (size_t i = 0; i < hand.cards.size(); ++i) {
      const std::string key = "h" + std::to_string(h) + "_" + std::to_string(i);
      Card& card =
          add_card(row.cards(), key, hand.cards[i], true,
                   {BlackjackRow::card_x(i, hand.cards.size(), ROW_W), BlackjackRow::CARDS_Y});
      if (fx && !_shown.contains(key)) dealing.push_back({2 * i, &card});
      _shown.insert(key);
      _hand_cards.back().push_back(&card);
    }
  }

  // Player, dealer, player, dealer: the order a real deal goes round the table.
  std::stable_sort(dealing.begin(), dealing.end(),
                   [](const Deal& a, const Deal& b) { return a.order < b.order; });
  for (size_t k = 0; k < dealing.size(); ++k)
    deal_in(*dealing[k].card, static_cast<double>(k) * DEAL_GAP);
  // The totals count only what can be seen: the up card while the hole card
  // is down, each card once it has landed.
  show_totals();

  _reveal_shake = _shake_row;
  _shake_row = -1;
  if (settled) {
    if (fx) {
      reveal(dealing.size());
    } else {
      finish();
    }
    return;
  }
  if (_reveal_shake >= 0)
    shake(static_cast<size_t>(_reveal_shake), static_cast<double>(dealing.size()) * DEAL_GAP);
  if (_bj->state() == BlackjackState::insurance)
    _message->text = "INSURANCE?  costs " + std::to_string(_bj->cost(BlackjackAction::insurance));
  value_decision();
  const double landing = fx ? static_cast<double>(dealing.size()) * DEAL_GAP + DEAL_TIME : 0;
  if (same_phase) {
    update_grid();
    if (landing > 0) guard_taps(landing);
  } else {
    action_grid(std::max(landing, TAP_GUARD));
  }
}

std::string BlackjackScreen::result_line(size_t hand) const {
  return text::upper(result_name(_bj->hands()[hand].result)) + "   ";
}

void BlackjackScreen::add_insurance_line(BlackjackRow& row, bool settled) {
  Art& art = g().art;
  std::string line = "INSURANCE " + std::to_string(_bj->insurance_bet());
  if (settled) {
    line +=
        _bj->insurance_paid() > 0 ? "   PAID +" + std::to_string(_bj->insurance_paid()) : "   LOST";
  }
  Label& insurance = row.adopt(art.label(line, 26, "mono"));
  insurance.name = "InsuranceLine";
  insurance.color = art.alpha("sand", 0.75f);
  insurance.h_align = HAlign::center;
  // A line of its own under the hand's, the row taller and its cards lower
  // by as much: the two texts never share a line.
  constexpr float LINE_H = 40;
  insurance.set_rect({0, BlackjackRow::LINE_Y + 46, ROW_W, LINE_H});
  row.min_size_custom.y = BlackjackRow::HEIGHT + LINE_H;
  row.cards().set_rect({0, LINE_H, ROW_W, BlackjackRow::HEIGHT});
}

std::vector<BlackjackAction> BlackjackScreen::grid_actions() const {
  // Every action of the phase has its cell whether it is allowed now or not:
  // HIT and STAND never move when DOUBLE and SPLIT go grey after the first card.
  if (_bj->state() == BlackjackState::insurance)
    return {BlackjackAction::insurance, BlackjackAction::no_insurance};
  return {BlackjackAction::hit, BlackjackAction::stand, BlackjackAction::double_down,
          BlackjackAction::split};
}

std::string BlackjackScreen::button_text(BlackjackAction a) const {
  std::string out = action_text(a);
  const int64_t cost = _bj->allows(a) ? _bj->cost(a) : 0;
  if (cost > 0) out += "  " + std::to_string(cost);
  if (hint_on() && _decision && _decision->of(a)) {
    // The expected return in glomb at the bet, to a tenth; the best is marked.
    double v = std::round(*_decision->of(a) * 10) / 10;
    if (v == 0) v = 0;  // no "-0.0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f", v);
    out += std::string("  ") + (v == 0 ? buf + 1 : buf);
    if (_decision->best() == a) out = "\u00bb " + out;
  }
  return out;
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
  // per step, never per frame.
  _decision = BlackjackOdds::decision(*_bj);
}

void BlackjackScreen::action_grid(double guard) {
  Art& art = g().art;
  _grid_phase = _bj->state();
  _grid_buttons.clear();
  std::vector<std::unique_ptr<Button>> buttons;
  for (BlackjackAction a : grid_actions()) {
    const bool accent = a == BlackjackAction::stand || a == BlackjackAction::no_insurance;
    auto b = art.button(button_text(a), 52, accent ? Accent::yes : Accent::no);
    // Named, because with the hint on the text carries a value and a mark.
    b->name = "Action_" + std::string(action_name(a));
    on_tap_guarded(*b, [this, a] { act(a); });
    _grid_buttons.emplace_back(a, b.get());
    buttons.push_back(std::move(b));
  }
  // RE-DEAL takes a row above the others, so that HIT, STAND, DOUBLE and
  // SPLIT stand in the same places whether it is offered or not.
  if (redeal_offered()) {
    auto b = art.button(redeal_text(), 52);
    b->name = "Redeal";
    on_tap_guarded(*b, [this] { use_redeal(); });
    _redeal = b.get();
    buttons.insert(buttons.begin(), std::move(b));
    buttons.insert(buttons.begin() + 1, nullptr);  // the cell beside it stays empty
  } else {
    _redeal = nullptr;
  }
  // Two equal columns; with the left-hand setting each row is mirrored.
  const bool mirrored = art.dir() == Direction::right_to_left;
  Grid& grid = _bottom->add<Grid>("Actions", 2, 20, 20);
  if (buttons.size() % 2 == 1) buttons.push_back(nullptr);
  for (size_t i = 0; i < buttons.size(); i += 2) {
    if (mirrored) std::swap(buttons[i], buttons[i + 1]);
    for (size_t k = i; k < i + 2; ++k) {
      if (buttons[k]) {
        grid.adopt(std::move(buttons[k]));
      } else {
        grid.add<Node>("Spare");
      }
    }
  }
  _grid = &grid;
  update_grid();
  guard_taps(guard);
}

void BlackjackScreen::update_grid() {
  for (auto& [a, b] : _grid_buttons) {
    b->text = button_text(a);
    b->disabled = !_bj->allows(a);
  }
  if (_redeal) {
    _redeal->disabled = !redeal_offered();
    _redeal->text = redeal_text();  // x0 once the last one is used
  }
}

std::string BlackjackScreen::redeal_text() const {
  return "RE-DEAL  x" + std::to_string(Workshop::count(services(), REDEAL));
}

void BlackjackScreen::deal_in(Card& card, double delay) {
  card.visible = false;
  const uint64_t gen = _gen;
  after(std::max(0.001, delay), [this, &card, gen] {
    if (gen != _gen) return;  // a newer render has rebuilt the table
    const Rect me = global_rect();
    const Rect at = card.global_rect();
    // In the flights layer, so a deal the pause menu stops stays under its panel.
    CardFlight& flight = _flights->add<CardFlight>(g(), card);
    const Vec2 from = SHOE.center();
    const Vec2 to = at.center() - me.pos();
    const float sign = _fx_rng.randi_range(0, 1) == 0 ? -1.0f : 1.0f;
    const float tilt = sign * static_cast<float>(0.25 + 0.25 * _fx_rng.randf());
    flight.card_size = at.size();
    flight.center = from;
    flight.angle = tilt;
    g().haptic.tick();
    flight.tween()
        .method(
            [&flight, from, to, tilt](float t) {
              flight.center = from + (to - from) * t;
              flight.angle = tilt * (1 - t);
            },
            0, 1, DEAL_TIME, Ease::quad_out)
        .call([this, &flight, &card, gen] {
          flight.queue_free();
          if (gen != _gen) return;
          card.visible = true;
          show_totals();
        });
  });
}

void BlackjackScreen::shake(size_t row, double delay) {
  if (row >= _rows.size()) return;
  BlackjackRow* target = _rows[row];
  const uint64_t gen = _gen;
  after(std::max(0.001, delay), [this, target, gen] {
    if (gen != _gen) return;
    Tween& t = target->tween();
    for (float x : {16.0f, -16.0f, 10.0f, -10.0f, 0.0f}) t.to(target->shake, x, 0.04);
  });
}

// ---- the reveal ----

void BlackjackScreen::reveal(size_t dealt) {
  const uint64_t gen = _gen;
  after(static_cast<double>(dealt) * DEAL_GAP + 0.1, [this, gen] { reveal_step(gen, 0, 0); });
}

void BlackjackScreen::reveal_step(uint64_t gen, int stage, size_t next) {
  if (gen != _gen) return;
  switch (stage) {
    case 0:  // a busted row shakes before the hole card turns
      if (_reveal_shake >= 0) {
        shake(static_cast<size_t>(_reveal_shake), 0);
        after(0.25, [this, gen] { reveal_step(gen, 1, 0); });
        return;
      }
      reveal_step(gen, 1, 0);
      return;
    case 1: {
      if (!_hole) {
        reveal_step(gen, 2, 0);
        return;
      }
      Tween* flip = _hole->flip_to(true);
      _face_down.erase("d1");
      // The total counts the hole card in the frame it stands face up.
      auto turned = [this, gen] {
        if (gen != _gen) return;
        show_totals();
        reveal_step(gen, 2, 0);
      };
      if (flip) {
        flip->call(std::move(turned));
      } else {
        after(0.001, std::move(turned));
      }
      return;
    }
    case 2:
      if (next >= _draws.size()) {
        finish();
        return;
      }
      after(DRAW_GAP, [this, gen, next] {
        if (gen != _gen) return;
        deal_in(*_draws[next], 0);
        after(DEAL_TIME, [this, gen, next] { reveal_step(gen, 2, next + 1); });
      });
      return;
    default:
      return;
  }
}

void BlackjackScreen::finish() {
  release();
  _results_shown = true;
  show_totals();
  if (effects()) {
    if (Node* insurance = find("InsuranceLine")) insurance->queue_free();
    if (_bj->insurance_bet() > 0 && !_rows.empty()) add_insurance_line(*_rows[0], true);
  }
  const int64_t net = _bj->payout() - _bj->staked();
  g().sound.result(_bj->staked(), _bj->payout());
  for (const BlackjackHand& hand : _bj->hands()) {
    if (hand.result == HandResult::blackjack) g().haptic.heavy();
  }
  _message->text = net > 0   ? "WON +" + std::to_string(net)
                   : net < 0 ? "LOST " + std::to_string(-net)
                             : "PUSH";
  if (net > 0 && effects()) pop(*_message);

  Art& art = g().art;
  Button& next = _bottom->adopt(art.button("NEXT HAND", 56, Accent::yes));
  next.listen(next.pressed, [this] {
    g().haptic.tick();
    show_betting();
  });
  _bottom->adopt(yard_button());
}

void BlackjackScreen::pop(Node& node) {
  node.pivot = node.size() * 0.5f;
  node.scale = {1.15f, 1.15f};
  node.tween().to(node.scale, Vec2{1, 1}, 0.15, Ease::quad_out);
}
