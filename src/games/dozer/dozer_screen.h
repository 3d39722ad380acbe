#pragma once
// The coin pusher, live: the shelf runs 15 ticks a second while the screen
// shows, the player drops one token per stroke into a lane for the chosen
// bet, and whatever goes over the front is paid the moment it falls, during
// the drop or on any later tick. The shelf belongs to the player: it is
// saved after every drop, on every tick that moves glomb or loses tokens,
// when the app goes to the background and whenever the screen is left, and
// comes back as it was.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/machines/dozer.h"
#include "games/common/fixed_bet_screen.h"

class ShelfView;

class Scroll;

class DozerScreen : public FixedBetScreen {
 public:
  static constexpr std::string_view GAME = "dozer";
  /// One simulation tick.
  static constexpr double TICK_DT = 1.0 / 15;
  /// At most this many ticks run in one frame: a stall is not caught up.
  static constexpr int MAX_TICKS = 4;
  /// The shelf view's top left corner.
  static constexpr float SHELF_X = 90;
  static constexpr float SHELF_Y = 160;

  /// `pick`: the door picked in the yard (null without one).
  explicit DozerScreen(Globals& globals, const Record& pick = Record());
  /// Leaving in any way (for another screen, or as the app closes) saves the shelf.
  void leave() override;

 private:
  DozerScreen(Globals& globals, const Record& pick, DozerRules rules);

  // ---- the shelf ----
  void open_shelf();
  void save_shelf();
  std::vector<int64_t> coin_values() const;
  void frame(double dt_sec);
  void step();
  void drop(int64_t lane);
  void show_events(const std::vector<DozerEvent>& events, int64_t paid);

  // ---- controls ----
  void build_controls();
  /// The bet is kept with the shelf.
  void remember_bet() override { save_shelf(); }
  void refresh_controls() override;

  DozerRules _rules;
  std::unique_ptr<Dozer> _sim;
  double _pending = 0;
  bool _nofx = false;
  /// The save's generation this screen was built in: after a wipe of the
  /// save, the old shelf is never written into the fresh document.
  uint64_t _generation = 0;
  int64_t _styled_bet = -1;
  int64_t _styled_balance = -1;

  ShelfView* _shelf = nullptr;
  Label* _count = nullptr;
  /// The lines under the shelf, scrolling when they reach the controls.
  Scroll* _lines = nullptr;
  Label* _hint = nullptr;
  std::vector<Button*> _lanes;
};
