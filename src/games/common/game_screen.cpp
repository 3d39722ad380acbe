#include "games/common/game_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "base/text.h"
#include "core/progression/ledger.h"
#include "core/progression/saved_hand.h"
#include "core/progression/session.h"
#include "core/progression/sit.h"
#include "core/progression/unlocks.h"
#include "device/art.h"
#include "device/console.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "device/shot_switch.h"
#include "games/common/open_hand_guard.h"
#include "games/common/pause_menu.h"
#include "games/common/reminder_plate.h"
#include "games/common/when_saved.h"

GameScreen::GameScreen(Globals& g, const Record& pick, std::string game, Record default_tier,
                       TierForm form, NoFx nofx)
    : Node(text::scene_of(game)),
      _g(g),
      _game(std::move(game)),
      _form(form),
      _nofx(nofx),
      _tier(std::move(default_tier)) {
  // The door picked in the yard is kept for the run, not in the save. A pick
  // of another game's door (it outlives the visit) or a tier this game
  // cannot play is ignored: the screen keeps its own tier.
  if (pick.is_object() && record::text_or(pick, "game", "") == _game) {
    auto tier = pick.find("tier");
    if (tier != pick.end() && tier_fits(*tier, _form)) {
      _tier = *tier;
      _tier_label = record::text_or(pick, "label", "");
    }
  }
}

GameScreen::~GameScreen() = default;

namespace {
// Whether two tier records hold the same stakes, whatever their keys' order.
bool same_stakes(const Record& a, const Record& b) {
  return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}
}  // namespace

void GameScreen::set_tier(const Record& tier) {
  if (!tier_fits(tier, _form)) return;
  if (!same_stakes(tier, _tier)) _tier_label = door_label(tier);
  _tier = tier;
}

std::string GameScreen::door_label(const Record& tier) const {
  auto rows = Unlocks::load();
  if (!rows.ok()) return "";
  for (const DoorRow& row : *rows.value) {
    for (const Record& door : row.doors) {
      if (record::text_or(door, "game", "") == _game && door.contains("tier") &&
          same_stakes(door["tier"], tier))
        return record::text_or(door, "label", "");
    }
  }
  return "";
}

std::vector<int64_t> GameScreen::tier_bets() const {
  std::vector<int64_t> bets;
  if (auto it = _tier.find("bets"); it != _tier.end() && it->is_array()) {
    for (const Record& v : *it) {
      if (v.is_number_integer() || v.is_number_unsigned()) bets.push_back(v.get<int64_t>());
    }
  }
  return bets;
}

// ---- the balance read-out ----

void GameScreen::add_balance(SitLine sit) {
  Art& art = _g.art;
  art.fill(*this);
  _balance = &add<Label>("Balance", "");
  art.style_label(*_balance, 56, "heavy", "sand");
  _balance->set_rect(BALANCE_AT);
  _balance->fit_width = BALANCE_AT.w;  // a fortune at a large text size stays on its line
  if (sit == SitLine::yes) {
    _sit = std::make_unique<Sit>(_g.services.save, _game);
    _sit_line = &art.sit_label(*this);
  }
  listen(_g.services.bank.changed, [this](int64_t) {
    // While a round's write is on its way the balance and the sit line would
    // tell the outcome first: the reveal shows them.
    if (held() || _reveal_pending) return;
    refresh_balance();
    bank_changed();
  });
  refresh_balance();
}

void GameScreen::hold() {
  if (effects()) _hold = _g.services.bank.glomb();
}

void GameScreen::release() {
  _hold = -1;
  refresh_balance();
}

void GameScreen::show_held(int64_t amount) {
  if (!held()) return;
  _hold = amount;
  refresh_balance();
}

void GameScreen::refresh_balance() {
  if (!_balance) return;
  _balance->text = "GLOMB " + text::num(held() ? _hold : _g.services.bank.glomb());
  if (_sit_line && !held()) _sit_line->text = _sit->text();
}

// ---- refusals ----

void GameScreen::set_message_line(Label& message) {
  _message = &message;
  if (!_early_message.empty()) _message->text = std::exchange(_early_message, "");
}

void GameScreen::refuse(const std::string& line) {
  // While the save cannot be written every stake is refused for that
  // reason, whatever the screen thought it was short of.
  const std::string problem = _g.services.save.write_problem();
  const bool for_save = line == NOT_ENOUGH && !problem.empty();
  if (_message) {
    _message->text = for_save ? CANNOT_SAVE + problem : line;
    _message->scale = {1, 1};
  }
  _g.haptic.tick();
}

bool GameScreen::refused_for_open_hand(Node& resume_parent) {
  const std::string other = OpenHandGuard::blocker(_g.services.save, _game);
  if (other.empty()) return false;
  refuse(OpenHandGuard::message(other));
  if (!resume_parent.find("ResumeOther")) {
    auto resume = OpenHandGuard::resume_button(_g, other, [this] { refuse("COMING SOON"); });
    resume->name = "ResumeOther";
    resume_parent.adopt(std::move(resume));
  }
  return true;
}

// ---- the round ----

void GameScreen::clear_unresumable(const std::string& why, int64_t stake) {
  stake = SavedHand::clear(_g.services, _game, stake);
  const std::string back =
      stake > 0 ? "; its stake of " + std::to_string(stake) + " glomb goes back" : "";
  std::fprintf(stderr, "%s: the open hand cannot be resumed (%s); cleared%s\n", _game.c_str(),
               why.c_str(), back.c_str());
  const std::string note =
      stake > 0 ? "DAMAGED HAND CLEARED: " + text::num(stake) + " BACK" : "DAMAGED HAND CLEARED";
  if (_message) {
    _message->text = note;
  } else {
    _early_message = note;  // the screen is still being built
  }
}

bool GameScreen::play_round(int64_t stake, const Round::Play& play, std::function<void()> reveal,
                            Seal seal) {
  bool played = false;
  auto shown = std::make_shared<bool>(false);  // read by the reveal, maybe later
  const Round::Play at_door = [&]() -> std::optional<RoundResult> {
    std::optional<RoundResult> result = play();
    if (result && result->what && result->door.empty()) result->door = _tier_label;
    return result;
  };
  settle([&] { *shown = played = Round::settle(_g.services, _game, stake, at_door, seal); },
         [shown, reveal = std::move(reveal)] {
           if (*shown && reveal) reveal();
         });
  return played;
}

void GameScreen::settle(const std::function<void()>& change, std::function<void()> reveal) {
  Save& save = _g.services.save;
  const int64_t refused_before = _g.services.bank.refused_for_save();
  // Set before the batch: the bank announces its change when the batch ends,
  // and that must wait for the reveal.
  const bool waiting = _reveal_pending;
  if (reveal) _reveal_pending = true;
  const int64_t rounds_before = Session::now(_g.services).rounds;
  save.commit(change);
  refresh_commitment();
  // A round counted in this batch may be the one after which the session's
  // reminder stops play.
  if (reveal && Session::now(_g.services).rounds > rounds_before) {
    reveal = [this, shown = std::move(reveal)] {
      shown();
      remind_if_due();
    };
  }
  if (_g.services.bank.refused_for_save() != refused_before) {
    // The stake was refused (the save cannot be written): nothing was
    // played, so nothing is shown as played.
    _reveal_pending = waiting;
    refuse(NOT_ENOUGH);
    if (!waiting) show_bank();
    return;
  }
  if (!reveal) return;
  if (save.landed(save.version())) {  // an instant disk, or one quicker than the frame
    _reveal_pending = waiting;
    show_bank();
    reveal();
    return;
  }
  // The screen takes no tap until then (the pause menu runs apart and stays
  // at hand). A hold rather than disabled buttons: their guards' waits run
  // on, so a row the reveal builds again in place takes taps as it did.
  hold_taps_until_released();
  when_saved(*this, save, [this, reveal = std::move(reveal)] {
    _reveal_pending = false;
    release_taps();
    show_bank();
    reveal();
  });
}

void GameScreen::remind_if_due() {
  if (!Session::reminder_due(_g.services) || find("ReminderPlate")) return;
  // With effects on the round's result shows for a moment first.
  const double delay = effects() ? REMINDER_DELAY : 0;
  auto show = [this] {
    if (find("ReminderPlate") || !Session::reminder_due(_g.services)) return;
    ReminderPlate& plate = add<ReminderPlate>(_g);
    plate.z = PAUSE_Z - 1;  // under the pause menu, over the table
  };
  if (delay > 0) {
    after(delay, show);
  } else {
    show();
  }
}

void GameScreen::show_bank() {
  refresh_balance();  // a hold taken inside the batch shows its figure
  if (!held()) bank_changed();
}

// ---- effects, controls and the end of building ----

bool GameScreen::effects() const {
  if (!_g.art.effects_on()) return false;
  if (_nofx == NoFx::honoured && _g.has_arg("--nofx")) return false;
  return std::none_of(_g.args.begin(), _g.args.end(),
                      [](const std::string& a) { return a.starts_with("--shot="); });
}

std::unique_ptr<Button> GameScreen::yard_button(float size) {
  auto yard = _g.art.button("YARD", size);
  Button* raw = yard.get();
  raw->listen(raw->pressed, [this] {
    _g.haptic.tick();
    go_yard();
  });
  return yard;
}

void GameScreen::go_yard() {
  // Straight to the yard, without the fade of an ordinary screen change.
  if (!_g.nav.switch_to("Yard")) refuse("COMING SOON");
}

namespace {
void hold_guarded(Node& node, double secs) {
  if (node.marks.contains(GameScreen::GUARDED)) node.hold_taps(secs);
  for (const auto& child : node.children()) hold_guarded(*child, secs);
}
}  // namespace

void GameScreen::on_tap_guarded(Button& button, std::function<void()> action) {
  button.marks.insert(GUARDED);
  // A button made during a hold is held for the rest of it once it is in
  // the tree (until then, and in its first frame, the kit's guard holds it).
  if (taps_guarded()) {
    after_frames(1, [this, &button] {
      if (tree()->alive(&button)) button.hold_taps(_hold_until - tree()->now());
    });
  }
  button.listen(button.pressed, [this, action = std::move(action)] {
    if (taps_guarded()) return;
    action();
  });
}

void GameScreen::guard_taps(double secs) {
  if (!tree()) {
    // Still being built: the hold starts when the screen's time does.
    after(0.001, [this, secs] { guard_taps(secs); });
    return;
  }
  // A hold no longer than the tree's own tap wait stands in for that wait
  // (buttons rebuilt in place); a tree without one (a picture run) needs none.
  if (secs <= TAP_GUARD && tree()->tap_wait() <= 0) return;
  _hold_until = std::max(_hold_until, tree()->now() + secs);
  hold_guarded(*this, _hold_until - tree()->now());
}

bool GameScreen::taps_guarded() const {
  return tree() && _hold_until > tree()->now();
}

FairUnit GameScreen::begin_unit(UnitSpan span) {
  return Fairness::begin(_g.services, _game, span == UnitSpan::one_round);
}

void GameScreen::end_unit() {
  Fairness::end(_g.services, _game);
}

void GameScreen::refresh_commitment() {
  if (!_commitment) return;
  Services& s = _g.services;
  // A shoe or hand dealt from a test's seed stays unsealed until it ends,
  // even in a run that plays on without that seed.
  const std::optional<FairUnit> open = Fairness::open_unit(s, _game);
  if (s.rng.seeded_for_test() || (open && open->seeded_for_test)) {
    _commitment->text = "TEST SEED  NOT SEALED";
    return;
  }
  const std::string sealed = open ? open->commitment : Fairness::next_commitment(s, _game);
  // Shown only once the seed it seals is on disk: a kill can then never
  // swap the seed behind a commitment the player has seen.
  when_saved(*this, s.save, [this, sealed] {
    _commitment->text = "SEALED " + sealed.substr(0, COMMITMENT_SHOWN) + "…";
  });
}

void GameScreen::layout_children() {
  Node::layout_children();
  if (!_balance || !_commitment) return;
  // Beside the balance (the same row), the line starts where the balance's
  // figure ends and shrinks into what is left.
  const Rect b = _balance->rect();
  const Rect c = _commitment->rect();
  if (c.y >= b.bottom() || c.bottom() <= b.y) return;
  const FontMetrics& m = _balance->text_metrics();
  const float figure_end =
      b.x + m.width(_balance->font, _balance->drawn_size(), _balance->text) + COMMITMENT_GAP;
  if (figure_end <= c.x) return;
  _commitment->set_layout_rect({figure_end, c.y, std::max(0.0f, c.right() - figure_end), c.h});
}

void GameScreen::finish_building() {
  // The next round's commitment, small, between the balance and the pause.
  Art& art = _g.art;
  _commitment = &add<Label>("Commitment", "");
  art.style_label(*_commitment, 22, "mono", "sand");
  _commitment->color = art.alpha("sand", 0.65f);
  _commitment->h_align = HAlign::right;
  _commitment->shrink = true;  // into the room the balance leaves it
  _commitment->set_rect(COMMITMENT_AT);
  _commitment->taps = Taps::pass;
  refresh_commitment();
  // Last, so that nothing the screen adds later draws over its panel.
  _pause = &add<PauseMenu>(_g);
  _pause->z = PAUSE_Z;
  _g.console.ready(_game);
  _g.shot.arm();
}
