#pragma once
// The base of every game screen. It owns what all of them share, so that a
// game's own screen only builds its table and plays its animations:
// - the stakes of the door picked in the yard, validated for this game;
// - the balance read-out, held while an animation shows a result that is
//   already banked, and the sit line;
// - the refusals: "NOT ENOUGH GLOMB", and "FINISH YOUR %s HAND FIRST" with a
//   "RESUME %s" button while another game's hand is open;
// - the in-play slot and the one batch in which a round is settled;
// - the effects switch, YARD, READY, the screenshot and the pause menu;
// - holds on every tap while cards land (the kit's tap guard does the rest:
//   a button takes no tap meant for what stood in its place a moment ago).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/in_play.h"
#include "core/common/tier_form.h"
#include "core/progression/round.h"
#include "device/art.h"
#include "device/globals.h"
#include "device/navigator.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/node.h"
#include "services/fairness.h"
#include "services/record.h"

class PauseMenu;
class Sit;

/// Whether the test switch "--nofx" turns the screen's animations off.
enum class NoFx { ignored, honoured };

/// Whether the screen shows the sit line under its balance.
enum class SitLine { no, yes };

class GameScreen : public Node {
 public:
  static constexpr const char* NOT_ENOUGH = "NOT ENOUGH GLOMB";
  /// The start of the refusal while the save cannot be written; the reason
  /// follows ("CANNOT SAVE: DISK FULL").
  static constexpr const char* CANNOT_SAVE = "CANNOT SAVE: ";
  /// How long a button ignores taps after it appears or is tapped.
  static constexpr double TAP_GUARD = Navigator::TAP_WAIT_SECS;
  /// The mark of a button connected by `on_tap_guarded`.
  static constexpr const char* GUARDED = "_guarded";
  /// Where the balance read-out sits (the sit line goes under it).
  static constexpr Rect BALANCE_AT{24, 22, 700, 64};
  /// Where the next round's commitment shows (between the balance and the
  /// pause button), and how many of its hex digits.
  static constexpr Rect COMMITMENT_AT{600, 44, 320, 30};
  static constexpr size_t COMMITMENT_SHOWN = 12;
  /// The least room between the balance's figure and the commitment beside it.
  static constexpr float COMMITMENT_GAP = 24;
  /// The pause menu's drawing order: above anything a screen adds later.
  static constexpr int PAUSE_Z = 1000;

  ~GameScreen() override;

  /// Lays the screen out, then keeps the commitment line clear of the
  /// balance beside it (a long balance, a large text size).
  void layout_children() override;

  /// The game id ("slots").
  const std::string& game() const { return _game; }
  /// The screen's scene name ("Slots").
  const std::string& scene() const { return name; }

  /// Whether the screen holds the taps of its guarded buttons now (`guard_taps`).
  bool taps_guarded() const;
  /// Whether `button`'s taps are dropped while its screen's guard runs.
  static bool is_guarded(const Button& button) { return button.marks.contains(GUARDED); }

  /// Whether `tier` has the keys of `form` with sensible values: whole
  /// numbers, at least one bet or chip, every stake above 0, `min` <= `max`.
  static bool tier_fits(const Record& tier, TierForm form) { return ::tier_fits(tier, form); }

 protected:
  /// Reads the stakes: the tier of `pick`, the door picked in the yard that
  /// the screen's factory hands over, when that door is this game's and its
  /// tier fits `form`, else `default_tier`.
  GameScreen(Globals& globals, const Record& pick, std::string game, Record default_tier,
             TierForm form, NoFx nofx = NoFx::honoured);

  Globals& g() const { return _g; }
  Services& services() const { return _g.services; }

  // ---- the stakes ----
  const Record& tier() const { return _tier; }
  /// The label of the door whose stakes are played ("" for none).
  const std::string& tier_label() const { return _tier_label; }
  /// Replaces the tier (a resumed hand brings the tier it was dealt at, and
  /// with it the label of this game's door of those stakes: the door is not
  /// saved, and a hand resumed after a restart has no pick); a tier that
  /// does not fit the game's form is ignored.
  void set_tier(const Record& tier);
  /// The tier's `bets` (fixed-bet games), in the tier's order.
  std::vector<int64_t> tier_bets() const;

  // ---- the balance read-out ----
  /// Fills the background and adds the balance read-out (and the sit line),
  /// following the bank from now on.
  void add_balance(SitLine sit = SitLine::yes);
  /// Freezes the read-out at the balance now, while an animation shows a
  /// result already banked; only with effects on (without them nothing is
  /// animated, so there is nothing to wait for).
  void hold();
  /// Lets the read-out follow the bank again, and refreshes it.
  void release();
  bool held() const { return _hold >= 0; }
  /// Sets the read-out to `amount` while held ("the balance less the stake").
  void show_held(int64_t amount);
  /// Called after every change of the bank that the read-out shows (not
  /// while held): screens refresh their controls here.
  virtual void bank_changed() {}
  Label* balance_label() const { return _balance; }
  Label* sit_label() const { return _sit_line; }

  // ---- refusals ----
  /// The message line that `refuse` writes to.
  /// A refusal made before it (a saved hand cleared while building) shows there.
  void set_message_line(Label& message);
  /// Shows `text` on the message line with a short pulse.
  void refuse(const std::string& text);
  /// For a game that keeps hands in the slot: when another game's hand is
  /// open, shows "FINISH YOUR %s HAND FIRST", adds "RESUME %s" to
  /// `resume_parent` (once) and returns true; else false.
  bool refused_for_open_hand(Node& resume_parent);

  // ---- the round ----
  /// The in-play slot.
  InPlay in_play() const { return InPlay(_g.services.save); }
  /// Clears this game's open hand that cannot be resumed, says so on stderr
  /// (with `why`) and on the message line, and gives `stake` (0: the record
  /// shows none) back to the bank in the same write, never more than the
  /// ledger booked the hand as taking (`SavedHand::clear`), so no glomb is
  /// lost or made.
  void clear_unresumable(const std::string& why, int64_t stake);
  /// Plays one round through `Round::settle` (stake, result, ledger, in-play
  /// slot and goal events in one write), then shows it with `reveal` as
  /// `settle` does. False, with no reveal, when the balance did not cover
  /// `stake` or `play` called the round off.
  /// `seal` as `Round::settle` takes it; a round on record gets the door.
  bool play_round(int64_t stake, const Round::Play& play, std::function<void()> reveal,
                  Seal seal = Seal::open_unit);
  /// Runs `change` as one batch of the save store, before anything of it is
  /// shown. Then `reveal` shows the outcome once that write has landed on
  /// disk (at once when it has): killing the app at the reveal can never undo
  /// the round. Until then the screen holds its taps (the pause menu stays at
  /// hand), so no tap acts on what is no longer so, and the balance read-out
  /// and `bank_changed` wait too, so they never tell the outcome first; the
  /// frames go on meanwhile. A batch that shows nothing of its own (a payout
  /// shown at once, or one inside another batch) passes an empty `reveal`.
  void settle(const std::function<void()>& change, std::function<void()> reveal);
  /// How long a round's result shows before the session's reminder covers it.
  static constexpr double REMINDER_DELAY = 1.5;
  /// Whether a settled batch waits for its write to land before its reveal.
  bool revealing() const { return _reveal_pending; }

  // ---- rounds on record ----
  /// Starts a unit of this game right before the batch of its first round,
  /// which writes it (nothing is written here): the shared generator is
  /// seeded from the key of the seed committed before the bet, so what the
  /// round draws next is fixed by it. A unit of many rounds (a shoe, a poker
  /// hand) stays open, and rounds settled with what decided them go on
  /// record under it, until `end_unit`.
  enum class UnitSpan { one_round, many_rounds };
  FairUnit begin_unit(UnitSpan span = UnitSpan::one_round);
  /// Ends this game's open unit, inside a batch: its seed is revealed.
  void end_unit();
  /// The line showing the next unit's commitment, once its seed is on disk.
  Label* commitment_label() const { return _commitment; }
  /// Shows the commitment that seals the next round: the next unit's, or
  /// the open unit's while one is open (a shoe). Called after every batch.
  void refresh_commitment();

  // ---- effects, controls and the end of building ----
  /// Animations on: the "effects" setting, unless "--shot=" (and, where
  /// honoured, "--nofx") is given.
  bool effects() const;
  /// A "YARD" button that switches straight to the yard, at any moment.
  std::unique_ptr<Button> yard_button(float size = 56);
  /// Switches straight to the yard (no fade): the round is already saved.
  void go_yard();
  /// Connects `action` to `button` for a tap that costs glomb, which the
  /// screen holds while cards land (`guard_taps`). The kit's tap guard
  /// already keeps every button from a tap meant for what stood there before.
  void on_tap_guarded(Button& button, std::function<void()> action);
  /// Holds the taps of every button connected by `on_tap_guarded` for at
  /// least `secs` from now, never shortening a hold: until dealt cards land.
  /// Their `takes_taps` says so meanwhile; YARD and the pause menu stay at hand.
  void guard_taps(double secs = TAP_GUARD);
  /// The last step of building: the pause menu on top of everything, then
  /// "READY <game>" and the screenshot when asked for.
  void finish_building();
  PauseMenu* pause_menu() const { return _pause; }

 private:
  /// The label of this game's door with the stakes `tier`, or "".
  std::string door_label(const Record& tier) const;
  void refresh_balance();
  /// After a round: the session reminder's plate, when its interval has passed.
  void remind_if_due();
  /// Shows the bank as it is now, after a reveal: the read-out (unless held)
  /// and the screen's controls.
  void show_bank();

  Globals& _g;
  std::string _game;
  TierForm _form;
  NoFx _nofx;
  Record _tier;
  std::string _tier_label;
  std::unique_ptr<Sit> _sit;
  int64_t _hold = -1;
  Label* _balance = nullptr;
  Label* _sit_line = nullptr;
  Label* _message = nullptr;
  std::string _early_message;  // refused before the message line was set
  Label* _commitment = nullptr;
  PauseMenu* _pause = nullptr;
  /// The tree time until which `guard_taps` holds the guarded buttons.
  double _hold_until = -1;
  bool _reveal_pending = false;
};
