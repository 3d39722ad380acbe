#include "games/poker/poker_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/cards/regular.h"
#include "core/progression/saved_hand.h"
#include "device/art.h"
#include "device/haptic.h"
#include "services/data_files.h"

namespace {
Record default_tier() {
  return SavedHand::default_tier(PokerScreen::GAME);
}

// What a bot's plate says it did: "FOLD", "CHECK", "CALL 4", "RAISE 20".
std::string action_note(PokerAction action, int64_t put_in, int64_t raise_to) {
  if (action == PokerAction::fold) return "FOLD";
  if (action == PokerAction::raise) return "RAISE " + std::to_string(raise_to);
  if (action == PokerAction::call && put_in > 0) return "CALL " + std::to_string(put_in);
  return "CHECK";
}
}  // namespace

PokerScreen::PokerScreen(Globals& g, const Record& pick)
    : GameScreen(g, pick, std::string(GAME), default_tier(), TierForm::buy_in, NoFx::honoured) {
  Art& art = g.art;

  // 1. The table's configuration, the bots' names and personalities.
  auto cfg = Holdem::load_config();
  if (!cfg.ok()) data_files::fail(cfg.error);
  _cfg = *cfg.value;
  _names.push_back("YOU");
  for (const Record& bot : _cfg["bots"]) {
    _names.push_back(record::text_or(bot, "name", "BOT"));
    _profiles.push_back(BotProfile::from_record(bot));
  }

  // 2. The background and balance, the table (hidden until one is dealt), the
  // sit-down's texts, the message and information lines, the bottom area.
  add_balance(SitLine::no);
  _view = &add<PokerTableView>(g);

  _sit_area = &add<Node>("SitArea");
  _sit_area->anchor_right = _sit_area->anchor_bottom = 1;
  Label& title = _sit_area->adopt(art.label("POKER", 120));
  title.name = "PokerTitle";
  title.set_rect({40, 300, 1000, 150});
  Label& stakes = _sit_area->adopt(art.label("", 32, "mono"));
  stakes.name = "SitStakes";
  stakes.wrap = true;
  stakes.set_rect({70, 490, 940, 300});
  const int64_t bb = record::int_or(tier(), "bb", 2);
  stakes.text = "Texas hold'em \u00b7 you and three\nbuy-in " + std::to_string(buy_in()) +
                " \u00b7 blinds " + std::to_string(bb / 2) + " / " + std::to_string(bb) + "\n\n" +
                record::text_or(_cfg, "rake_text", "");
  _greeting = &_sit_area->adopt(art.label("", 30, "mono", "rust"));
  _greeting->name = "Greeting";
  _greeting->wrap = true;
  _greeting->set_rect({70, 850, 940, 300});

  _message = &adopt(art.label("", 44, "heavy", "rust"));
  _message->name = "Message";
  _message->wrap = true;
  _message->set_rect({40, 1268, 1000, 112});
  set_message_line(*_message);
  _info = &adopt(art.label("", 34, "mono"));
  _info->name = "Info";
  _info->set_rect({40, 1386, 1000, 46});
  _odds = &adopt(art.label("", 34, "mono"));
  _odds->name = "PotOdds";
  _odds->set_rect({40, 1432, 1000, 46});
  _equity = &adopt(art.label("", 34, "mono", "rust"));
  _equity->name = "Equity";
  _equity->set_rect({40, 1478, 1000, 46});
  // The hint switch, shared with the blackjack table, left of the pause button.
  auto hint = art.button(services().settings.flag("hint") ? "HINT ON" : "HINT OFF", 30);
  hint->name = "Hint";
  hint->min_size_custom = {200, Art::REACH};
  hint->set_rect({718, 8, 200, Art::REACH});
  hint->listen(hint->pressed, [this] { toggle_hint(); });
  _hint = &adopt(std::move(hint));
  _bottom = &art.bottom_stack(*this, 40, 50);
  _bottom->name = "Bottom";

  // 3. The sit in the slot, a sit-down at once, or the sit-down screen.
  resume_or_start();
  finish_building();
  // The HINT switch stands where the commitment line usually is: the line
  // goes under the balance, in the band above the table.
  Label& commitment = *commitment_label();
  commitment.set_rect({24, 96, 640, 30});
  commitment.h_align = HAlign::left;
}

int64_t PokerScreen::buy_in() const {
  return record::int_or(tier(), "buy_in", 100);
}

// ---- the sit ----

void PokerScreen::resume_or_start() {
  if (resume()) return;
  show_sit_down();
  if (g().has_arg("--sit")) {
    services().rng.seed(1);
    sit_down();
  }
}

bool PokerScreen::resume() {
  InPlay slot = in_play();
  const Record* state = slot.state(GAME);
  if (!state) return false;
  const SavedHandVerdict verdict =
      SavedHand::check(services().save, GAME, *state, slot.tier(GAME), tier());
  if (!verdict.resumable()) {
    clear_unresumable(verdict.damage, verdict.stake);
    return false;
  }
  set_tier(verdict.tier);
  _h = Holdem::from_dict(*state);
  // What the table shows has been seen before the app went: nothing of it
  // plays again, and a finished hand does not pulse a second time.
  _view->mark_shown(*_h);
  _heavy_done = _h->street() == Street::showdown;
  render();
  start_bots();
  return true;
}

void PokerScreen::sit_down() {
  if (_h) return;
  if (refused_for_open_hand(*_bottom)) return;
  Services& s = services();
  const int64_t cost = buy_in();
  if (cost > s.bank.glomb()) {
    refuse(NOT_ENOUGH);
    return;
  }
  // The buy-in, its ledger line, the table, its first deal and its store
  // reach the disk in one write: a kill can never keep the glomb and lose the
  // chips bought with it. The table shows once that write has landed.
  play_round(
      cost,
      [&] {
        Record cfg = _cfg;
        cfg["bb"] = record::int_or(tier(), "bb", 2);
        _h.emplace(cfg, std::vector<int64_t>(4, cost));
        RoundResult first = start_hand();
        // The buy-in is booked in, with the first hand when it was dealt.
        first.ledger = LedgerEntry{first.ledger ? first.ledger->hands : 0, cost, 0};
        return first;
      },
      [this] {
        _message->text = "";
        render();
        start_bots();
      });
}

RoundResult PokerScreen::start_hand() {
  Services& s = services();
  _h->rebuy_bots(buy_in());
  _fast = false;
  _skip = false;
  _raise_prepared = false;
  _heavy_done = false;
  _view->new_hand();
  // Each hand is a unit: its deck, and the bots' choices after it, are
  // drawn from the key of the seed committed before the deal.
  end_unit();
  begin_unit(UnitSpan::many_rounds);
  const bool dealt = _h->start_hand(s.rng);
  RoundResult hand = kept();
  if (dealt) {
    hand.ledger = LedgerEntry{1, 0, 0};
    hand.note("play").note("poker_hand");
  }
  return hand;
}

RoundResult PokerScreen::kept() const {
  RoundResult table;
  table.keep_hand(_h->to_dict(), tier());
  return table;
}

void PokerScreen::store() {
  Services& s = services();
  // A hand at its showdown goes on record once (what the player put in and
  // was paid in chips), and its seed is revealed.
  std::optional<FairUnit> unit;
  if (_h->street() == Street::showdown) unit = Fairness::open_unit(s, game());
  s.save.commit([&] {
    Round::settle(s, GAME, kept());
    if (!unit) return;
    const int64_t paid = _h->result() && !_h->result()->paid.empty() ? _h->result()->paid[0] : 0;
    Fairness::record(s, *unit, tier_label(), _h->contrib()[0], paid, hand_record());
    end_unit();
  });
}

Record PokerScreen::hand_record() const {
  Record paid = Record::array();
  if (_h->result()) paid = _h->result()->paid;
  // The big blind sets the rake's cap: with it, the pots and their shares
  // can be worked out again from the cards and what each seat put in.
  return {{"holes", _h->holes()},    {"board", _h->board()},
          {"folded", _h->folded()},  {"contrib", _h->contrib()},
          {"paid", std::move(paid)}, {"stacks", _h->stacks()},
          {"bb", _h->bb()}};
}

void PokerScreen::cash_out() {
  // Only between hands: during one, chips of the player's are in the pot.
  if (!_h || _bots_running || _h->street() != Street::showdown) return;
  Services& s = services();
  const int64_t out = _h->stacks()[0];
  settle(
      [&] {
        RoundResult leave;
        leave.paid = out;
        leave.ledger = LedgerEntry{0, 0, out};
        leave.hand = OpenHand::clear;
        if (out >= 2 * buy_in()) leave.note("poker_double");
        Round::settle(s, GAME, leave);
        Regular::record(s.save, out - buy_in());
        _h.reset();
      },
      [this, out] {
        if (out > 0) g().haptic.heavy();
        show_sit_down();
        go_yard();
      });
}

// ---- play ----

void PokerScreen::act(PokerAction action, int64_t amount) {
  if (!_h || _h->to_act() != 0 || _bots_running || revealing()) return;
  const Legal legal = _h->legal(0);
  if (!_h->act(0, action, amount)) {
    refuse("CAN'T DO THAT");
    return;
  }
  // A raise short of all-in is remembered in big blinds for the next turn.
  if (action == PokerAction::raise && amount < legal.max_raise) {
    services().settings.set_value("last_raise_bb",
                                  static_cast<double>(amount) / static_cast<double>(_h->bb()));
  }
  _raise_prepared = false;
  g().haptic.tick();
  settle([this] { store(); },
         [this] {
           render();
           start_bots();
         });
}

void PokerScreen::skip_hand() {
  if (!_h || !_h->folded()[0]) return;
  _fast = true;
  _skip = true;
  start_bots();
}

void PokerScreen::next_hand() {
  if (!_h || _bots_running || _h->street() != Street::showdown || _h->stacks()[0] <= 0) return;
  g().haptic.tick();
  deal_next();
}

void PokerScreen::deal_next() {
  settle([this] { Round::settle(services(), GAME, start_hand()); },
         [this] {
           render();
           start_bots();
         });
}

void PokerScreen::start_bots() {
  if (_bots_running || !_h) return;
  _bots_running = true;
  bot_turn();
}

void PokerScreen::bot_turn() {
  if (!_h || _h->street() == Street::showdown || _h->to_act() <= 0) {
    bots_done();
    return;
  }
  // Once the player is out of the hand there is nothing to watch closely.
  if (_h->folded()[0]) _fast = true;
  double wait = 0;
  if (g().art.effects_on() && !_skip) {
    wait = _fast ? FAST_STEP : std::max(BOT_STEP, _view->pending_deal_time());
  }
  _view->clear_pending_deal_time();
  if (wait <= 0) {
    bot_act();
    return;
  }
  // A timer of the screen: it stops while the game is paused and goes with
  // the screen.
  after(wait, [this] { bot_act(); });
}

void PokerScreen::bot_act() {
  const int seat = _h->to_act();
  if (seat <= 0 || seat > static_cast<int>(_profiles.size())) {
    bots_done();
    return;
  }
  const int64_t to_call = _h->legal(seat).call;
  auto [action, amount] = PokerBot::decide(*_h, seat, _profiles[seat - 1], services().rng);
  if (!_h->act(seat, action, amount)) {
    // An answer the table refuses falls back to the mildest legal action.
    for (const PokerAction fallback : {PokerAction::check, PokerAction::call, PokerAction::fold}) {
      if (_h->act(seat, fallback)) {
        action = fallback;
        break;
      }
    }
  }
  _view->note_action(seat, action_note(action, to_call, amount));
  g().haptic.tick();
  // The next bot waits for this action to be on disk and on the table.
  settle([this] { store(); },
         [this] {
           render();
           bot_turn();
         });
}

void PokerScreen::bots_done() {
  _bots_running = false;
  _view->clear_pending_deal_time();
  if (!_h || _h->street() != Street::showdown) return;
  // The last action already stored this very table: no second write.
  if (_skip && _h->stacks()[0] > 0 && _h->funded().size() >= 2) deal_next();
}
