// What the blackjack screen shows: the table drawn afresh after each step
// (the dealer's cards, the hands and their totals, the insurance line), the
// cards dealt in from the shoe, the action grid, the reveal of the dealer's
// cards and the way on after a settled round.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "core/progression/workshop.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/blackjack/blackjack_row.h"
#include "games/blackjack/blackjack_screen.h"
#include "games/blackjack/hand_stack.h"
#include "games/cards/card.h"
#include "games/cards/card_flight.h"
#include "games/common/bet_bar.h"
#include "kit/grid.h"

namespace {
// "no_insurance" reads NO INSURANCE.
std::string action_text(BlackjackAction action) {
  std::string out = text::upper(action_name(action));
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}
}  // namespace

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

Card& BlackjackScreen::add_card(Node& parent, const std::string& key, int code, Face face,
                                Vec2 at) {
  Card& card = parent.add<Card>(g());
  card.name = key;
  card.set_card(code, face);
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
    Card& card = add_card(*_dealer_cards, key, dealer[i], up ? Face::up : Face::down,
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
    if (_bj->insurance_bet() > 0 && h == 0)
      add_insurance_line(row, _results_shown ? InsuranceEnd::shown : InsuranceEnd::hidden);
    row.line().color = art.color(current ? "rust" : "sand");
    if (current) {
      row.set_frame(art.alpha("ink", 0.45f), art.color("rust"), 8);
    } else {
      row.set_frame(art.alpha("ink", 0.35f), art.alpha("sand", 0.35f), 2);
    }
    for (size_t i = 0; i < hand.cards.size(); ++i) {
      const std::string key = "h" + std::to_string(h) + "_" + std::to_string(i);
      Card& card =
          add_card(row.cards(), key, hand.cards[i], Face::up,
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

void BlackjackScreen::add_insurance_line(BlackjackRow& row, InsuranceEnd end) {
  Art& art = g().art;
  std::string line = "INSURANCE " + std::to_string(_bj->insurance_bet());
  if (end == InsuranceEnd::shown) {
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
  Grid& grid = _bottom->add<Grid>("Actions", 2, Art::GAP, Art::GAP);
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
  return "RE-DEAL  x" + std::to_string(Workshop::count(services(), REDEAL_ITEM));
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
      Tween* flip = _hole->flip_to(Face::up);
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
    if (_bj->insurance_bet() > 0 && !_rows.empty())
      add_insurance_line(*_rows[0], InsuranceEnd::shown);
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
