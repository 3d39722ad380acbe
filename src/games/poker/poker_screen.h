#pragma once
// The poker table: no-limit hold'em for four, the player in seat 0 against
// three bots. The player buys in once from the bank and plays hands with the
// chips of that buy-in; bots that go broke are topped up at the next hand.
// The whole table lives in the in-play slot from the sit-down to the
// cash-out, stored after every step, so a sit survives leaving the screen
// and a killed app. The bots act at a visible pace; the table view draws and
// animates the table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"
#include "device/art.h"
#include "device/globals.h"
#include "games/common/game_screen.h"
#include "games/poker/poker_table_view.h"
#include "kit/box.h"
#include "kit/label.h"

class FitButton;

class PokerScreen : public GameScreen {
 public:
  /// The game id: ledger entry and in-play record.
  static constexpr std::string_view GAME = "poker";
  /// The pause before each bot action, and in fast mode.
  static constexpr double BOT_STEP = 0.4;
  static constexpr double FAST_STEP = 0.15;
  /// Where dealt cards slide from.
  static constexpr Vec2 DECK_POINT = PokerTableView::DECK_POINT;
  /// The text while a bot thinks (the last character is one ellipsis).
  static constexpr const char* WAITING = "waiting\u2026";

  /// Builds the screen: resumes the sit in the in-play slot, sits down at
  /// once with "--sit", or shows the sit-down; then prints "READY poker".
  /// `pick`: the door picked in the yard (null without one).
  explicit PokerScreen(Globals& globals, const Record& pick = Record());

 private:
  // ---- the sit (poker_screen.cpp) ----
  void resume_or_start();
  bool resume();
  void sit_down();
  /// Deals the next hand: what its start books (one hand, its goal events)
  /// and the table to store.
  RoundResult start_hand();
  /// The table as it stands, to store in the open-hand slot.
  RoundResult kept() const;
  /// Puts the table in the in-play slot (inside the caller's batch).
  /// What decided the hand, for the history: every seat's hole cards, the
  /// board, who folded, what each put in and was paid.
  Record hand_record() const;
  void store();
  void cash_out();
  int64_t buy_in() const;

  // ---- play ----
  void act(PokerAction action, int64_t amount = 0);
  void skip_hand();
  void next_hand();
  void deal_next();
  void start_bots();
  void bot_turn();
  void bot_act();
  void bots_done();

  // ---- what the screen shows (poker_screen_view.cpp) ----
  void show_sit_down();
  void render();
  void show_controls();
  void refresh_raise();
  void show_outcome();
  void show_end_buttons();
  void refresh_info();
  std::string outcome_text() const;
  void clear_bottom();
  FitButton& add_button(Box& row, const std::string& text, float size, Accent accent,
                        float ratio = 1);
  int64_t remembered_raise() const;

  Record _cfg;
  std::vector<BotProfile> _profiles;
  std::vector<std::string> _names;
  std::optional<Holdem> _h;

  int64_t _raise_to = 0;
  bool _bots_running = false;
  bool _fast = false;
  bool _skip = false;
  bool _raise_prepared = false;
  bool _heavy_done = false;

  PokerTableView* _view = nullptr;
  Node* _sit_area = nullptr;
  Label* _greeting = nullptr;
  Label* _message = nullptr;
  Label* _info = nullptr;
  Label* _odds = nullptr;
  /// The chance to win beside the pot odds, with the hint on.
  Label* _equity = nullptr;
  Button* _hint = nullptr;
  /// The cards and hands the shown chance was worked out for, so a redraw
  /// of the same spot does not count it again.
  std::string _equity_for;
  Box* _bottom = nullptr;
  FitButton* _raise_button = nullptr;

  bool hint_on() const;
  void toggle_hint();
  /// The chance-to-win line for the spot the player is to act in.
  void refresh_equity();
};
