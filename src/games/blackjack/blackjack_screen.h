#pragma once
// The blackjack table: the dealer's cards at the top, the player's hands
// below them, and at the bottom the bet bar, the actions of the round in
// play, or the way on after a settled round. Every stake moves through the
// bank in the same save batch as the round it pays for; an open round is
// stored after every step and comes back when the screen opens again.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards/blackjack.h"
#include "core/cards/blackjack_odds.h"
#include "device/globals.h"
#include "games/cards/card.h"
#include "games/common/game_screen.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/node.h"
#include "services/background_job.h"
#include "services/rng.h"

class BlackjackRow;
class HandStack;

class BlackjackScreen : public GameScreen {
 public:
  /// The game id: ledger entry, in-play record, sit.
  static constexpr std::string_view GAME = "blackjack";
  /// A card's flight from the shoe to its place.
  static constexpr double DEAL_TIME = 0.12;
  /// Between two cards dealt in one go.
  static constexpr double DEAL_GAP = 0.12;
  /// Before each card the dealer draws in the reveal.
  static constexpr double DRAW_GAP = 0.3;
  /// Opacity of the empty card outlines.
  static constexpr float GHOST_A = 0.28f;
  /// Width of a row of cards: the canvas less 40 on each side.
  static constexpr float ROW_W = 1080 - 80;

  /// Builds the table: resumes the saved round, deals at once with "--deal",
  /// or shows the bet bar; then prints "READY blackjack".
  /// `pick`: the door picked in the yard (null without one).
  explicit BlackjackScreen(Globals& globals, const Record& pick = Record());

 private:
  /// The workshop's item that deals the first two cards again.
  static constexpr const char* REDEAL_ITEM = "redeal";
  /// Where the shoe sits, left of the pause button at the top right: the
  /// cards fly from it.
  static constexpr Rect SHOE{812, 28, 104, 80};

  // ---- the round (blackjack_screen.cpp) ----
  void resume_or_start();
  void deal(int64_t bet);
  void act(BlackjackAction action);
  void use_redeal();
  bool redeal_offered() const;
  /// "RE-DEAL  x" and the count held now.
  std::string redeal_text() const;
  /// The round as it stands: stored while it is open, or its payout, ledger
  /// line and goal events once it is settled.
  /// What decided the settled round, for the history: every hand's cards,
  /// the dealer's, the cards a redeal replaced and what the shoe has left.
  Record dealt_record() const;
  RoundResult store_or_settle();

  // ---- drawing the table (blackjack_screen_view.cpp) ----
  void show_betting();
  void show_bet_bar();
  void render();
  /// The dealer's total in the title and each hand's in its line, counting
  /// only the cards that show their faces now.
  void show_totals();
  /// A hand's line: its result once shown, the total of `shown`, its bet.
  std::string hand_line(size_t hand, const std::vector<int>& shown) const;
  /// Whether clearing the table keeps the action grid (same phase of a round).
  enum class KeepGrid { no, yes };
  void clear_table(KeepGrid keep);
  Card& add_card(Node& parent, const std::string& key, int code, Face face, Vec2 at);
  void deal_in(Card& card, double delay);
  void shake(size_t row, double delay);
  void action_grid(double guard);
  void update_grid();
  std::vector<BlackjackAction> grid_actions() const;
  std::string button_text(BlackjackAction action) const;
  std::string result_line(size_t hand) const;
  /// Whether the insurance line tells how the insurance ended, or only its stake.
  enum class InsuranceEnd { hidden, shown };
  void add_insurance_line(BlackjackRow& row, InsuranceEnd end);
  void reveal(size_t dealt);
  void reveal_step(uint64_t gen, int stage, size_t next);
  void finish();
  void pop(Node& node);

  // ---- the hint (blackjack_screen.cpp) ----
  bool hint_on() const;
  void toggle_hint();
  /// Starts valuing the decision the round waits for (nothing when it waits
  /// for none) off the frame thread.
  void value_decision();
  /// Takes the values of the step in play once they are ready, and shows
  /// them on the buttons (each frame).
  void pick_up_decision();
  /// The values of the step in play, waited for when a tap comes first.
  const std::optional<Decision>& decision_now();

  BlackjackRulesPtr _rules;
  /// The cards a redeal replaced this round (they came from the shoe too).
  Record _redealt = Record::array();
  std::optional<Blackjack> _bj;
  /// Animations draw from a generator of their own, so they never change the deals.
  Rng _fx_rng;

  std::set<std::string> _shown;
  std::set<std::string> _face_down;
  uint64_t _gen = 0;
  int _shake_row = -1;

  // What the pending reveal works on (valid while `_gen` is unchanged).
  int _reveal_shake = -1;
  Card* _hole = nullptr;
  std::vector<Card*> _draws;
  // The cards of the table drawn last, in order, which the totals count.
  std::vector<Card*> _dealer_shown;
  std::vector<std::vector<Card*>> _hand_cards;
  bool _results_shown = false;

  Node* _shoe = nullptr;
  Label* _title = nullptr;
  Node* _dealer_cards = nullptr;
  HandStack* _hands = nullptr;
  std::vector<BlackjackRow*> _rows;
  Label* _message = nullptr;
  Box* _bottom = nullptr;
  Node* _flights = nullptr;
  // The action grid of the phase in play (`settled` when there is none).
  Node* _grid = nullptr;
  BlackjackState _grid_phase = BlackjackState::settled;
  std::vector<std::pair<BlackjackAction, Button*>> _grid_buttons;
  Button* _redeal = nullptr;
  Button* _hint = nullptr;
  /// The decision in play valued in glomb, worked out once per step of the
  /// round: the buttons show it, and a choice below the best adds to the
  /// play cost. Empty until the worker has it (`_valued`) for step `_step`.
  std::optional<Decision> _decision;
  bool _valued = false;
  uint64_t _step = 0;
  using Valuer = BackgroundJob<std::optional<Decision>>;
  std::unique_ptr<Valuer> _valuer;
};
