/*
 * Turns the state of a hand into nodes under one layer and then sets them moving. A render empties
 * the layer, adds the plates, board and pot while collecting the cards that must slide or turn,
 * and starts the slides; the time the last one lands decides when the reveal and the winner's
 * effects begin. Flags and counters that outlive the nodes record what has been shown, so
 * new_hand() or mark_shown() has to set them before a hand's first render. The pointers to plates,
 * pot and chips hold only until the layer is next cleared.
 */
#include "games/poker/poker_table_view.h"

#include <algorithm>

#include "base/text.h"
#include "device/art.h"
#include "games/cards/card.h"
#include "games/poker/fit_button.h"
#include "games/poker/seat_plate.h"
#include "games/poker/table_pieces.h"

namespace {
// Indexed by seat - 1, as seat 0 is the player. The three plates stand 330 apart.
constexpr std::array<float, 3> BOT_X = {60, 390, 720};
constexpr float BOT_Y = 180;
constexpr float BET_Y = 490;
constexpr Vec2 PLAYER_AT{240, 878};
constexpr Vec2 PLAYER_BET{860, 1040};
constexpr float BOARD_Y = 536;
constexpr float BOARD_STEP = 168;
constexpr float POT_Y = 806;
// Also the height play_winner_effects() uses to centre the moving pot on a plate, so both follow
// this one value.
constexpr float POT_H = 48;

// Five cards span four steps and one card width, and that group is centred on the screen. Places
// are fixed from the first card on: the third is always 2 * 168 = 336 right of the first.
float board_x(size_t i) {
  const float group = 4 * BOARD_STEP + Card::W;
  return (Art::BASE_W - group) / 2 + static_cast<float>(i) * BOARD_STEP;
}

// Counts seats that hold cards and have not folded. One left means the hand was won without a
// showdown of cards, so nothing is revealed.
int seats_in(const Holdem& h) {
  int in = 0;
  for (int s = 0; s < h.seats(); ++s) {
    if (!h.folded()[s] && !h.holes()[s].empty()) ++in;
  }
  return in;
}

// A seat without hole cards sat this hand out, which is how the plates tell a fold from a seat
// that was never in.
bool dealt_in(const Holdem& h, int seat) {
  return !h.holes()[seat].empty();
}

// The pot's line, its chips standing just left of its text wherever the
// text's width (the pot, the street, the text size) puts that; they travel
// and fade with the line when the pot goes to its winner.
class PotLine : public Label {
 public:
  using Label::Label;
  void layout_children() override {
    // The base layout runs first, then the chips get their own place over whatever it gave them.
    Label::layout_children();
    if (children().empty() || !tree()) return;
    Node& chips = *children().front();
    const float text_w = text_metrics().width(font, drawn_size(), text);
    const Vec2 s = chips.min_size_custom;
    chips.set_layout_rect(
        {(size().x - text_w) / 2 - POT_CHIPS_GAP - s.x, size().y - s.y, s.x, s.y});
  }

 private:
  static constexpr float POT_CHIPS_GAP = 16;
};
}  // namespace

PokerTableView::PokerTableView(Globals& g) : Node("TableView"), _g(g) {
  anchor_right = anchor_bottom = 1;
  _surface = &add<TableSurface>(g.art);
  _surface->set_rect(TABLE);
  _surface->visible = false;
  // Everything a render builds goes in here, apart from the felt, so clearing the table leaves the
  // surface standing.
  _layer = &add<Node>("TableLayer");
  _layer->anchor_right = _layer->anchor_bottom = 1;
}

void PokerTableView::clear_layer() {
  if (in_tree()) {
    // Deferred: the tap being answered may have come through the table.
    for (const auto& c : _layer->children()) c->queue_free();
  } else {
    while (!_layer->children().empty()) _layer->detach_child(*_layer->children().back());
  }
  // The nodes are gone or about to go. Nulling the pointers keeps note timers and winner effects
  // from reaching into an earlier render.
  _plates = {};
  _pot = nullptr;
  _chips = nullptr;
}

void PokerTableView::hide() {
  // Makes any wait begun under an earlier generation drop its work.
  ++_gen;
  clear_layer();
  _surface->visible = false;
}

void PokerTableView::new_hand() {
  _deal_pending = true;
  _board_shown = 0;
  _reveal_done = false;
  _winner_fx_done = false;
  _faded.clear();
  _pending_deal = 0;
  _notes = {};
  // Outdates the note timers still running from the last hand, so they return without touching the
  // new one.
  for (uint64_t& id : _note_ids) ++id;
}

void PokerTableView::mark_shown(const Holdem& h) {
  _deal_pending = false;
  // Cards already on the board will not slide in again, while those of the next street still will.
  _board_shown = h.board().size();
  const bool over = h.street() == Street::showdown;
  _reveal_done = over;
  _winner_fx_done = over;
  _faded.clear();
  for (int s = 0; s < h.seats(); ++s) {
    // Seats listed here are drawn dimmed straight away instead of fading once more.
    if (h.folded()[s]) _faded.insert(s);
  }
  _pending_deal = 0;
}

int64_t PokerTableView::pot_shown(const Holdem& h) {
  if (h.street() != Street::showdown) return h.pot();
  int64_t sum = 0;
  for (int64_t c : h.contrib()) sum += c;
  return sum;
}

void PokerTableView::note_action(int seat, const std::string& text) {
  if (seat < 0 || seat >= static_cast<int>(_notes.size())) return;
  // Only stored here; the next render copies it onto the bot's plate.
  _notes[seat] = text;
  // Each note outdates the timer of the one before. With notes at 0 s and 1 s, the first timer
  // fires at 1.2 s, finds a newer id and leaves the text alone; the second clears it at 2.2 s.
  const uint64_t id = ++_note_ids[seat];
  after(NOTE_SECS, [this, seat, id, text] {
    if (_note_ids[seat] != id) return;
    _notes[seat].clear();
    // The plate of the render standing now, unless it shows something else there.
    if (SeatPlate* plate = _plates[seat]; plate && !plate->doomed()) {
      if (plate->note_line().text == text) plate->note_line().text.clear();
    }
  });
}

// ---- the render ----

double PokerTableView::render(const Holdem& h, const std::vector<std::string>& names, bool fx) {
  ++_gen;
  clear_layer();
  _surface->visible = true;
  const bool over = h.street() == Street::showdown;
  const bool deal = fx && _deal_pending;
  // The reveal turns the cards of the bots still in, once per showdown.
  const bool reveal = fx && over && h.result() && !_reveal_done && seats_in(h) > 1;

  std::vector<Slide> slides;
  std::vector<Node*> turns;
  // Seat order matters: it sets the order in which cards are dealt and later turned over.
  for (int s = 1; s < h.seats() && s < 4; ++s) {
    const std::string name = s < static_cast<int>(names.size()) ? names[s] : "";
    add_bot_plate(h, s, name, fx, reveal, slides, turns);
  }
  add_player_plate(h, fx, slides);
  // Taken before the board adds its own slides, because the first bot waits for the hole cards
  // alone.
  const size_t holes_slid = deal ? slides.size() : 0;
  // The hole cards already stand in their final places, so dropping their slides simply leaves
  // them there.
  if (!deal) slides.clear();
  // Board cards new in this render follow the hole cards of a deal.
  add_board(h, fx, slides);
  add_pot(h);

  if (deal) {
    // For eight hole cards this is 0.12 + 8 * 0.06 + 0.25 = 0.85 s.
    _pending_deal = SLIDE_SECS + static_cast<double>(holes_slid) * SLIDE_GAP + DEAL_SETTLE;
  }
  _deal_pending = false;
  const double landed = play_slides(slides);

  if (!over) return 0;
  double outcome_after = 0;
  if (reveal) {
    play_reveal(h, turns, landed);
    // Counted from the last landing: a board card down at 0.12 s and four cards to turn give 0.12
    // + 4 * 0.15 = 0.72 s.
    outcome_after = landed + static_cast<double>(turns.size()) * TURN_GAP;
  } else if (fx) {
    outcome_after = landed;
  }
  // Any later render of this showdown draws the bots' cards face up at once.
  _reveal_done = true;
  if (h.result() && !h.result()->winners.empty()) {
    if (fx && !_winner_fx_done) {
      play_winner_effects(h, outcome_after + 0.1);
    } else {
      // Effects are off or already played, so the winners' plates are just lit in their final
      // state.
      for (int w : h.result()->winners) {
        if (w >= 0 && w < 4 && _plates[w]) _plates[w]->light(true);
      }
    }
  }
  _winner_fx_done = true;
  return outcome_after;
}

void PokerTableView::add_bot_plate(const Holdem& h, int s, const std::string& name, bool fx,
                                   bool reveal, std::vector<Slide>& deal,
                                   std::vector<Node*>& turns) {
  const Art& art = _g.art;
  const bool over = h.street() == Street::showdown;
  SeatPlate& plate = _layer->add<SeatPlate>(_g, SeatPlate::Kind::bot, s);
  plate.set_rect({BOT_X[s - 1], BOT_Y, SeatPlate::BOT_SIZE.x, SeatPlate::BOT_SIZE.y});
  _plates[s] = &plate;

  std::string line = name;
  // The order of these tests matters: a fold is named before an all-in, and an empty stack means
  // OUT only for a seat without cards, since one with cards may have all its chips in the pot.
  if (h.folded()[s] && dealt_in(h, s)) {
    line += "  FOLD";
  } else if (h.allin()[s]) {
    line += "  ALL IN";
  } else if (h.stacks()[s] <= 0 && !dealt_in(h, s)) {
    line += "  OUT";
  }
  const bool acting = !over && h.to_act() == s;
  plate.name_line().text = line;
  fit_label(plate.name_line(), 30, SeatPlate::BOT_SIZE.x - 2 * SeatPlate::NAME_INSET);
  plate.name_line().color = art.color(acting ? "rust" : "sand");
  plate.stack_line()->text = std::to_string(h.stacks()[s]);
  if (h.button() == s && h.active()) plate.add_dealer_button();
  if (!over && h.bets()[s] > 0) add_bet(h, s, {BOT_X[s - 1] + 90, BET_Y});

  // A hand that ended because everyone else folded keeps the bots' cards face down.
  const bool shown = over && !h.folded()[s] && seats_in(h) > 1;
  add_hole_cards(plate, h, shown ? Face::up : Face::down, fx, &deal,
                 shown && reveal ? &turns : nullptr);
  // At a showdown a bot that shows its cards names its hand (once they have
  // turned); before it, its last action stays a moment.
  if (shown && h.result()) {
    // Left blank during a reveal so the name does not give the cards away; play_reveal() writes it
    // with the seat's last card.
    plate.note_line().text = reveal ? "" : h.hand_name(s);
  } else {
    plate.note_line().text = _notes[s];
  }
  if (acting) {
    // The waiting dots stand in the same strip of the plate as the note, so the two are not shown
    // together.
    plate.note_line().text.clear();
    acting_glow(plate, fx);
  }
}

void PokerTableView::add_player_plate(const Holdem& h, bool fx, std::vector<Slide>& deal) {
  const Art& art = _g.art;
  const bool over = h.street() == Street::showdown;
  SeatPlate& plate = _layer->add<SeatPlate>(_g, SeatPlate::Kind::player, 0);
  plate.set_rect({PLAYER_AT.x, PLAYER_AT.y, SeatPlate::PLAYER_SIZE.x, SeatPlate::PLAYER_SIZE.y});
  _plates[0] = &plate;
  const bool acting = !over && h.to_act() == 0;
  // The stack is part of this line because only bot plates get a stack label of their own.
  std::string line = "YOU   " + std::to_string(h.stacks()[0]);
  if (h.folded()[0] && dealt_in(h, 0)) line += "   FOLDED";
  plate.name_line().text = line;
  fit_label(plate.name_line(), 36, SeatPlate::PLAYER_SIZE.x - 2 * SeatPlate::NAME_INSET);
  plate.name_line().color = art.color(acting ? "rust" : "sand");
  if (h.button() == 0 && h.active()) plate.add_dealer_button();
  if (!over && h.bets()[0] > 0) add_bet(h, 0, PLAYER_BET);
  add_hole_cards(plate, h, Face::up, fx, &deal, nullptr);
  plate.note_line().text = h.hand_name(0);
  if (acting) acting_glow(plate, fx);
}

void PokerTableView::add_hole_cards(SeatPlate& plate, const Holdem& h, Face face, bool fx,
                                    std::vector<Slide>* deal, std::vector<Node*>* turns) {
  const int s = plate.seat();
  const auto& holes = h.holes()[s];
  const bool folded = h.folded()[s];
  // The fade plays once per hand and seat. Later renders find the seat in _faded and draw the
  // dimmed state directly.
  const bool fade = folded && fx && !_faded.contains(s);
  if (folded) _faded.insert(s);
  for (size_t i = 0; i < holes.size() && i < 2; ++i) {
    // Cards still to be revealed are drawn face down until their turn.
    const Face shown = face == Face::up && !turns ? Face::up : Face::down;
    Node& holder = plate.add_card(static_cast<int>(i), holes[i], shown);
    if (folded) {
      holder.opacity = fade ? 1.0f : FOLDED_A;
      if (fade) holder.tween().to(holder.opacity, FOLDED_A, FOLD_FADE);
    }
    // The delay grows with the cards already listed, across seats: the third card starts at 2 *
    // 0.06 = 0.12 s.
    if (deal) deal->push_back({&holder, static_cast<double>(deal->size()) * SLIDE_GAP});
    if (turns && shown == Face::down) turns->push_back(&holder);
  }
}

void PokerTableView::add_bet(const Holdem& h, int seat, Vec2 at) {
  BetTag& bet = _layer->add<BetTag>(_g.art, h.bets()[seat]);
  bet.name = "Bet" + std::to_string(seat);
  bet.amount().name = "BetAmount" + std::to_string(seat);
  bet.set_rect({at.x, at.y, 200, BetTag::HEIGHT});
}

void PokerTableView::add_board(const Holdem& h, bool fx, std::vector<Slide>& slides) {
  const auto& board = h.board();
  for (size_t i = 0; i < 5; ++i) {
    Node& holder = _layer->add<Node>("Board" + std::to_string(i));
    holder.set_rect({board_x(i), BOARD_Y, Card::W, Card::H});
    Card& card = holder.add<Card>(_g);
    if (i < board.size()) {
      card.set_card(board[i], Face::up);
      // Only cards beyond those already shown slide: with three shown and four on the board, just
      // index 3 moves. Its delay continues from any hole cards still in the list.
      if (fx && i >= _board_shown) {
        slides.push_back({&holder, static_cast<double>(slides.size()) * SLIDE_GAP});
      }
    } else {
      card.set_card(-1, Face::down);
      holder.opacity = GHOST_A;
    }
  }
  // Updated without effects as well, so switching them on later does not replay old cards.
  _board_shown = board.size();
}

void PokerTableView::add_pot(const Holdem& h) {
  const int64_t pot = pot_shown(h);
  const std::string street = text::upper(Holdem::street_text(h.street()));
  _pot = &_layer->add<PotLine>("PotLine", "POT " + std::to_string(pot) + "   ·   " + street);
  _g.art.style_label(*_pot, 36, "heavy", "sand");
  // Leaves 100 free on each side of the felt, so the text is fitted to 820.
  fit_label(*_pot, 36, TABLE.w - 2 * 100);
  _pot->h_align = HAlign::center;
  _pot->v_align = VAlign::center;
  _pot->set_rect({TABLE.x, POT_Y, TABLE.w, POT_H});
  _chips = &_pot->add<ChipStack>(_g.art);
  _chips->count = ChipStack::chips_for(pot, h.bb());
}

// ---- animations ----

void PokerTableView::acting_glow(SeatPlate& plate, bool fx) {
  plate.light(true);
  if (fx) pulse(plate.glow(), PULSES);
  // The dots exist on bot plates only; the player's turn is shown by the glow.
  if (plate.kind() != SeatPlate::Kind::bot) return;
  plate.show_dots(true);
  if (!fx) return;
  for (size_t i = 0; i < plate.dots().size(); ++i) pulse_dot(*plate.dots()[i], static_cast<int>(i));
}

// Calls itself with one pulse less each time. Starting at 3 it rises and falls twice, then rises a
// last time and stops: five halves of 0.4 s, 2 s in all.
void PokerTableView::pulse(Node& glow, int left) {
  // Half to full and back a few times, then lit and still: a turn that
  // waits for the player draws nothing more. The glow goes with the next
  // render, and its tween with it.
  glow.opacity = 0.5f;
  Tween& tween = glow.tween("pulse").to(glow.opacity, 1.0f, PULSE_HALF);
  if (left <= 1) return;
  tween.to(glow.opacity, 0.5f, PULSE_HALF).call([&glow, left] { pulse(glow, left - 1); });
}

void PokerTableView::pulse_dot(Node& dot, int i) {
  // Each dot starts 0.2 s after the one before. The closing wait is shortened by the same lead, so
  // every round lasts 0.85 s and the dots stay in step. An index above 2 would make that wait
  // negative.
  const double lead = 0.2 * i;
  dot.opacity = 0.2f;
  dot.tween("pulse")
      .wait(lead)
      .to(dot.opacity, 1.0f, 0.15)
      .to(dot.opacity, 0.2f, 0.3)
      .wait(0.4 - lead)
      .call([&dot, i] { pulse_dot(dot, i); });
}

double PokerTableView::play_slides(const std::vector<Slide>& slides) {
  double landed = 0;
  for (const Slide& slide : slides) {
    Node& holder = *slide.holder;
    const Rect place{holder.offset_left, holder.offset_top, Card::W, Card::H};
    // The deck point is in the screen's units; a hole card's place is on its plate.
    Vec2 origin{0, 0};
    if (holder.parent() != _layer)
      origin = {holder.parent()->offset_left, holder.parent()->offset_top};
    // Converts the deck point to the parent's coordinates. For the player's plate at (240, 878) it
    // becomes (225, -858), well above the plate.
    const Vec2 from = DECK_POINT - origin;
    // Hidden until its turn comes, otherwise later cards would all be seen waiting at the deck
    // point.
    holder.visible = false;
    holder.set_rect({from.x, from.y, place.w, place.h});
    holder.after(std::max(0.001, slide.delay), [&holder, from, place] {
      holder.visible = true;
      holder.tween().method(
          [&holder, from, place](float t) {
            holder.set_rect({from.x + (place.x - from.x) * t, from.y + (place.y - from.y) * t,
                             place.w, place.h});
          },
          0, 1, SLIDE_SECS, Ease::quad_out);
    });
    landed = std::max(landed, slide.delay + SLIDE_SECS);
  }
  return landed;
}

void PokerTableView::play_reveal(const Holdem& h, const std::vector<Node*>& turns, double start) {
  for (size_t j = 0; j < turns.size(); ++j) {
    Node& holder = *turns[j];
    auto* plate = static_cast<SeatPlate*>(holder.parent());
    // Relies on a seat's cards being next to each other in `turns`. The hand is named with the
    // last of them, when the next entry belongs to another plate or there is none.
    const bool last_of_seat = j + 1 == turns.size() || turns[j + 1]->parent() != plate;
    const std::string hand = last_of_seat ? h.hand_name(plate->seat()) : "";
    // A plain change of face, one card at a time, in seat order.
    holder.after(start + static_cast<double>(j) * TURN_GAP, [&holder, plate, hand] {
      Card& card = SeatPlate::card_in(holder);
      card.set_card(card.card(), Face::up);
      if (!hand.empty()) plate->note_line().text = hand;
    });
  }
}

void PokerTableView::play_winner_effects(const Holdem& h, double t0) {
  const auto& winners = h.result()->winners;
  for (int w : winners) {
    if (w < 0 || w >= 4 || !_plates[w]) continue;
    Node& glow = _plates[w]->glow();
    glow.opacity = 0;
    Tween& blink = glow.tween().wait(t0);
    // Three blinks of 0.2 s and a final rise of 0.08 s leave the glow lit 0.68 s after `t0`.
    for (int k = 0; k < 3; ++k) blink.to(glow.opacity, 1.0f, 0.08).to(glow.opacity, 0.1f, 0.12);
    blink.to(glow.opacity, 1.0f, 0.08);
  }
  // A shared pot still travels to one plate only, the first winner's, though all winners blink.
  // The list must not be empty, which render() checks.
  const int first = winners.front();
  if (!_pot || first < 0 || first >= 4 || !_plates[first]) return;
  const SeatPlate& target = *_plates[first];
  const Rect from{_pot->offset_left, _pot->offset_top, TABLE.w, POT_H};
  const Vec2 size =
      target.kind() == SeatPlate::Kind::bot ? SeatPlate::BOT_SIZE : SeatPlate::PLAYER_SIZE;
  const Vec2 to = Vec2{target.offset_left, target.offset_top} + size * 0.5f;
  // Both centres are matched, so the wide pot line ends in the middle of the plate rather than
  // with its corner there.
  const Vec2 to_pos = to - from.size() * 0.5f;
  Label& pot = *_pot;
  pot.tween()
      .wait(t0)
      .method(
          [&pot, from, to_pos](float t) {
            pot.set_rect({from.x + (to_pos.x - from.x) * t, from.y + (to_pos.y - from.y) * t,
                          from.w, from.h});
          },
          0, 1, 0.4, Ease::quad_in_out)
      .to(pot.opacity, 0.0f, 0.15);
  // The chips start fading with the move and are gone after 0.3 s, before the line arrives at 0.4
  // s and fades itself.
  if (_chips) _chips->tween().wait(t0).to(_chips->opacity, 0.0f, 0.3);
}
