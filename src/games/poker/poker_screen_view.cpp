// What the poker screen shows around the table view: the sit-down, the
// player's controls with the raise presets, the outcome of a hand and the
// buttons after it, the message and information lines.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "core/cards/poker_equity.h"
#include "core/cards/regular.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/sound.h"
#include "games/poker/fit_button.h"
#include "games/poker/poker_screen.h"
#include "services/data_files.h"

namespace {
// The minus sign, not a hyphen.
constexpr const char* MINUS = "\u2212";
constexpr float ROW_GAP = Art::GAP;
// Widest result line, measured at the label's own font size, that show_outcome() keeps on one
// line.
constexpr float MESSAGE_W = 1000;

// The sign is written separately and a loss is negated first, so 40 gives "+40" and -40 gives
// "-40".
std::string sit_text(int64_t net) {
  if (net == 0) return "even";
  return net > 0 ? "+" + std::to_string(net) : "-" + std::to_string(-net);
}
}  // namespace

void PokerScreen::clear_bottom() {
  // The button this points to goes with the row. Null tells refresh_raise() that there is no
  // amount to write until show_controls() builds the next row.
  _raise_button = nullptr;
  if (in_tree()) {
    // Deferred: the button being tapped is among them.
    for (const auto& c : _bottom->children()) c->queue_free();
  } else {
    while (!_bottom->children().empty()) _bottom->detach_child(*_bottom->children().back());
  }
}

// Returns a reference into `row` so the caller can go on to set a fixed name, a tap guard and the
// action. `ratio` is handed on as the stretch ratio beside the other buttons of the row.
FitButton& PokerScreen::add_button(Box& row, const std::string& text, float size, Accent accent,
                                   float ratio) {
  Art& art = g().art;
  FitButton& b = row.add<FitButton>(text, text);
  b.font_size = size;
  b.min_size_custom.y = 140;
  art.style_button(b, accent);
  b.listen(b.down, [&art, &b] { art.punch(b); });
  b.stretch = true;
  b.stretch_ratio = ratio;
  return b;
}

// ---- the sit-down ----

void PokerScreen::show_sit_down() {
  // Hiding the table also advances its generation, so an outcome still waiting on an earlier
  // render finds a different number and does nothing here.
  _view->hide();
  clear_bottom();
  _sit_area->visible = true;
  _info->text = "";
  _odds->text = "";
  _equity->text = "";
  // Forgotten together with the text: refresh_equity() returns early for a spot it remembers,
  // which would leave the line blank if the same spot came up again.
  _equity_for.clear();

  auto texts = Regular::config();
  if (!texts.ok()) data_files::fail(texts.error);
  const Record& bots = _cfg["bots"];
  const int64_t at = texts.value->bot;
  // The index is checked while still signed, so -1 or one past the last bot falls back to "the
  // regular" instead of becoming a huge size_t.
  const std::string name = at >= 0 && at < static_cast<int64_t>(bots.size())
                               ? record::text_or(bots[static_cast<size_t>(at)], "name", "")
                               : "the regular";
  _greeting->text = Regular::line(name, Regular::state(services().save), *texts.value);

  Box& row = _bottom->adopt(g().art.row());
  FitButton& sit = add_button(row, "SIT DOWN  " + std::to_string(buy_in()), 56, Accent::yes, 2);
  sit.name = "SitDown";
  on_tap_guarded(sit, [this] { sit_down(); });
  Button& yard = row.adopt(yard_button());
  yard.stretch = true;
}

// ---- the table ----

void PokerScreen::render() {
  // Each render starts with an empty bottom. The branches below fill it for the state at hand, and
  // it stays empty while the player, still in the hand, waits for a bot.
  clear_bottom();
  _sit_area->visible = false;
  const Holdem& h = *_h;
  const double wait = _view->render(h, _names, effects() && !_fast);
  refresh_info();

  if (h.street() == Street::showdown) {
    _message->text = "";
    // A table stored before its first deal has no winners to read.
    if (!h.result()) {
      show_end_buttons();
      return;
    }
    // No wait means effects are off or nothing is moving, so the result can stand at once.
    if (wait <= 0) {
      show_outcome();
      return;
    }
    // Read after the render, so it is this render's number. A later render or hide() advances it
    // and the callback then drops out, which keeps an old result from covering a newer table.
    const uint64_t gen = _view->generation();
    after(wait, [this, gen] {
      if (gen == _view->generation()) show_outcome();
    });
    return;
  }
  if (h.to_act() == 0) {
    show_controls();
    return;
  }
  // Seat 0 is the player. Once folded, they may skip the rest of the hand; otherwise they just see
  // the waiting message.
  const bool folded = h.folded()[0];
  _message->text = folded ? "" : WAITING;
  if (folded) {
    Box& row = _bottom->adopt(g().art.row());
    FitButton& skip = add_button(row, "NEXT HAND", 56, Accent::yes);
    skip.name = "SkipHand";
    skip.listen(skip.pressed, [this] {
      g().haptic.tick();
      skip_hand();
    });
  }
}

// The amount is stored as a multiple of bb(), so it scales with the table: 2.5 gives 10 when bb()
// is 4 and 50 when it is 20. A missing or unusable setting gives 0, which show_controls() lifts to
// the smallest legal raise.
int64_t PokerScreen::remembered_raise() const {
  const Settings& settings = services().settings;
  if (!settings.has_value("last_raise_bb")) return 0;
  const Record v = settings.get_value("last_raise_bb");
  if (!v.is_number()) return 0;
  const double bbs = v.get<double>();
  // A damaged setting must not overflow the amount; the clamp below does the rest.
  if (!std::isfinite(bbs) || bbs <= 0 || bbs > 1e12) return 0;
  return std::llround(bbs * static_cast<double>(_h->bb()));
}

void PokerScreen::show_controls() {
  const Holdem& h = *_h;
  _message->text = "";
  const Legal legal = h.legal(0);
  // The remembered amount is loaded only while this flag is down. Later calls keep what the player
  // has stepped to, and the clamp below fits it to the limits of the moment.
  if (!_raise_prepared) {
    _raise_to = remembered_raise();
    _raise_prepared = true;
  }
  Art& art = g().art;

  // With no raise allowed the whole row is left out and _raise_button stays null.
  if (legal.max_raise > 0) {
    _raise_to = std::clamp(_raise_to, legal.min_raise, legal.max_raise);
    Box& raises = _bottom->adopt(art.row(ROW_GAP));
    raises.name = "RaiseRow";
    // The two steppers are lambdas so that the calls further down decide their order in the row.
    // They use `raises` by reference and run only inside this method; the listeners they attach
    // capture just `this`.
    const auto add_down = [&] {
      FitButton& down = add_button(raises, MINUS, 56, Accent::no, 0.5f);
      down.name = "RaiseDown";
      down.min_size_custom.x = Art::REACH;
      down.tap_guard = TapGuard::on_show;  // a step at a time, as fast as the finger goes
      down.listen(down.pressed, [this] {
        const Legal l = _h->legal(0);
        // One bb() down, but not below the minimum: from 24 with bb() at 10 and a minimum of 20,
        // the result is 20, not 14. The limits are read at the press, not when the button was
        // built.
        _raise_to = std::max(l.min_raise, _raise_to - _h->bb());
        refresh_raise();
      });
    };
    const auto add_up = [&] {
      FitButton& up = add_button(raises, "+", 56, Accent::no, 0.5f);
      up.name = "RaiseUp";
      up.min_size_custom.x = Art::REACH;
      up.tap_guard = TapGuard::on_show;
      up.listen(up.pressed, [this] {
        const Legal l = _h->legal(0);
        _raise_to = std::min(l.max_raise, _raise_to + _h->bb());
        refresh_raise();
      });
    };
    // The stepper reads "− RAISE TO +" in either hand, minus on the side that
    // lowers; the mirrored row moves only POT and ALL IN to the other side.
    const bool mirrored = art.dir() == Direction::right_to_left;
    mirrored ? add_up() : add_down();
    // Created without text because the amount is still to be written; the refresh_raise() at the
    // end of this block fills it in.
    _raise_button = &add_button(raises, "", 40, Accent::no, 2.0f);
    _raise_button->name = "RaiseTo";
    // _raise_to is read at the tap, so the bet is the amount the steppers or POT last left there,
    // not the one at build time.
    on_tap_guarded(*_raise_button, [this] { act(PokerAction::raise, _raise_to); });
    mirrored ? add_down() : add_up();
    FitButton& pot = add_button(raises, "POT", 40, Accent::no, 0.8f);
    pot.name = "RaisePot";
    pot.tap_guard = TapGuard::on_show;
    pot.listen(pot.pressed, [this] {
      const Legal l = _h->legal(0);
      const int64_t owe = _h->current_bet() - _h->bets()[0];
      // A pot raise counts the call first, then raises by the pot as it would then be. With a
      // current bet of 20, 5 already in and pot() at 30, the player owes 15 and the target is 20 +
      // 30 + 15 = 65, clamped to the legal range.
      _raise_to = std::clamp(_h->current_bet() + _h->pot() + owe, l.min_raise, l.max_raise);
      refresh_raise();
    });
    FitButton& all =
        add_button(raises, "ALL IN\n" + std::to_string(legal.max_raise), 36, Accent::no, 1.1f);
    all.name = "RaiseAllIn";
    on_tap_guarded(all, [this] { act(PokerAction::raise, _h->legal(0).max_raise); });
    refresh_raise();
  }

  Box& actions = _bottom->adopt(art.row(ROW_GAP));
  actions.name = "ActionRow";
  FitButton& fold = add_button(actions, "FOLD", 56, Accent::no);
  fold.name = "Fold";
  on_tap_guarded(fold, [this] { act(PokerAction::fold); });
  std::string call_text = "CHECK";
  if (!legal.check) {
    // A call that takes the whole stack is labelled as such: 50 to call reads "ALL IN 50" with 50
    // left and "CALL 50" with 120 left.
    call_text = legal.call >= h.stacks()[0] ? "ALL IN " + std::to_string(legal.call)
                                            : "CALL " + std::to_string(legal.call);
  }
  FitButton& call = add_button(actions, call_text, 56, Accent::yes);
  call.name = "CheckCall";
  // Checking and calling send the same action; only the label differs.
  on_tap_guarded(call, [this] { act(PokerAction::call); });
}

void PokerScreen::refresh_raise() {
  if (_raise_button) _raise_button->text = "RAISE TO " + std::to_string(_raise_to);
}

// ---- the end of a hand ----

std::string PokerScreen::outcome_text() const {
  // Needs a result to read, which render() checks before it leads here. `net` is what came back
  // less what went in: paid 60 after putting in 25 is +35.
  const Holdem& h = *_h;
  const ShowdownResult& r = *h.result();
  const int64_t net = r.paid[0] - h.contrib()[0];
  const auto& winners = r.winners;
  if (std::find(winners.begin(), winners.end(), 0) != winners.end()) {
    // Sharing a pot can still lose: the rake comes off before it is split.
    if (net > 0) return "YOU WIN +" + std::to_string(net);
    // The three spaces in these lines are a separator: show_outcome() looks for them when it has
    // to break a long line, so a new wording should keep them between result and cost.
    if (net == 0) return "SPLIT POT   even";
    return "SPLIT POT   lose " + std::to_string(-net);
  }
  // Folding without having put anything in costs nothing, so no loss is named.
  if (h.folded()[0]) return net < 0 ? "FOLDED   lose " + std::to_string(-net) : "FOLDED";
  std::string names;
  for (int w : winners) {
    if (!names.empty()) names += " + ";
    names += text::upper(w < static_cast<int>(_names.size()) ? _names[w] : "?");
  }
  // A player can miss the winners' list and still be down nothing; then there is no cost to add.
  if (net >= 0) return names + " WINS";
  return names + " WINS   you lose " + std::to_string(-net);
}

void PokerScreen::show_outcome() {
  const Holdem& h = *_h;
  // A line too long for the screen (three winners, deep stakes) breaks
  // between who won and what it cost, rather than anywhere.
  std::string line = outcome_text();
  const FontMetrics& metrics = g().tree.metrics();
  // Finds the first run of three spaces. "YOU WIN +35" has none and so stays on one line whatever
  // its width.
  const size_t gap = line.find("   ");
  if (gap != std::string::npos &&
      metrics.width(_message->font, _message->font_size, line) > MESSAGE_W)
    line.replace(gap, 3, "\n");
  _message->text = line;
  const int64_t net = h.result()->paid[0] - h.contrib()[0];
  const auto& winners = h.result()->winners;
  // Being among the winners is not enough: a split that only returns the stake, or less, gets no
  // buzz or chip sound.
  const bool won = std::find(winners.begin(), winners.end(), 0) != winners.end() && net > 0;
  if (won && !_heavy_done) {
    g().haptic.heavy();
    g().sound.play(Cue::chip_pay);
    g().sound.result(h.contrib()[0], h.result()->paid[0]);
  }
  // Set after a loss as well. Rendering the same showdown again brings the player back through
  // here, and the celebration must not repeat.
  _heavy_done = true;
  show_end_buttons();
}

void PokerScreen::show_end_buttons() {
  // Cleared here too, since this may run from a delayed callback well after render() emptied the
  // row.
  clear_bottom();
  const int64_t stack = _h->stacks()[0];
  Box& row = _bottom->adopt(g().art.row());
  if (stack > 0) {
    FitButton& next = add_button(row, "NEXT HAND", 56, Accent::yes, 1.2f);
    next.name = "NextHand";
    on_tap_guarded(next, [this] { next_hand(); });
  }
  // With no chips left there is no next hand to offer, and the same cash_out() button is labelled
  // as leaving.
  FitButton& out = add_button(row, stack > 0 ? "CASH OUT  " + std::to_string(stack) : "LEAVE TABLE",
                              56, Accent::no);
  out.name = "CashOut";
  on_tap_guarded(out, [this] { cash_out(); });
}

bool PokerScreen::hint_on() const {
  return services().settings.flag("hint");
}

void PokerScreen::toggle_hint() {
  services().settings.set_value("hint", !hint_on());
  _hint->text = hint_on() ? "HINT ON" : "HINT OFF";
  // Before a table exists there is no hand to work out, so only the label changes.
  if (_h) refresh_equity();
}

void PokerScreen::refresh_equity() {
  const Holdem& h = *_h;
  const bool to_act = h.street() != Street::showdown && h.to_act() == 0 && !h.folded()[0] &&
                      h.holes()[0].size() == 2;
  int opponents = 0;
  for (int seat = 1; seat < h.seats(); ++seat)
    if (!h.folded()[static_cast<size_t>(seat)] && h.holes()[static_cast<size_t>(seat)].size() == 2)
      ++opponents;
  // Forgetting the spot along with the text makes the figure come back when the hint is switched
  // on again in the same position.
  if (!hint_on() || !to_act || opponents == 0) {
    _equity->text = "";
    _equity_for.clear();
    return;
  }
  // The figure depends only on the cards the player sees and how many hands
  // are still in; the sample is seeded from them, so the same spot always
  // shows the same figure, and the table's own generator is never touched.
  std::string spot = std::to_string(opponents);
  uint64_t seed = 1469598103934665603ull;
  auto mix = [&](int card) {
    spot += "," + std::to_string(card);
    // Unsigned arithmetic wraps by definition, so the product may overflow freely. Adding 1 makes
    // card code 0 change the seed as well.
    seed = (seed ^ static_cast<uint64_t>(card + 1)) * 1099511628211ull;
  };
  // Hole cards go in before the board. Two opponents and cards 7 and 20 give the spot "2,7,20",
  // and the board's cards lengthen it as they come.
  for (int c : h.holes()[0]) mix(c);
  for (int c : h.board()) mix(c);
  if (spot == _equity_for) return;
  _equity_for = spot;
  // The cards alone went through mix(), so the number of opponents is brought in here to give each
  // count its own sample.
  Rng rng(seed ^ static_cast<uint64_t>(opponents));
  const Equity e = PokerEquity::against_unknown(h.holes()[0], h.board(), opponents, rng);
  char buf[96];
  if (e.exact) {
    std::snprintf(buf, sizeof buf, "CHANCE TO WIN  %.1f%%", e.win * 100);
  } else {
    std::snprintf(buf, sizeof buf, "CHANCE TO WIN  %.1f%%  \u00b1%.1f", e.win * 100, e.error * 100);
  }
  _equity->text = buf;
}

void PokerScreen::refresh_info() {
  const Holdem& h = *_h;
  _info->text = "THIS SIT  " + sit_text(h.stacks()[0] - buy_in());
  _odds->text = "";
  // Must run before the early returns below, because it is also what blanks the hint when the turn
  // has passed.
  refresh_equity();
  if (h.street() == Street::showdown || h.to_act() != 0) return;
  const int64_t call = h.legal(0).call;
  if (call <= 0) return;
  const auto pot = static_cast<double>(PokerTableView::pot_shown(h));
  // The share of the final pot that the call pays for: 20 to call into 60 is 20 / 80, so 25%. The
  // return above keeps a free check out of this.
  const auto need =
      std::llround(static_cast<double>(call) * 100.0 / (pot + static_cast<double>(call)));
  _odds->text = "POT ODDS  you need " + std::to_string(need) + "% to call";
}
