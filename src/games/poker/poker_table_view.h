#pragma once
// The poker table as the player sees it: three bot plates across the top of
// the felt, the board in the middle with the pot under it, the player's plate
// below. Every render rebuilds the table from the table's state and animates
// only what changed since the last one: the deal from the deck point, new
// board cards, folds, whose turn it is, the showdown's reveal and the pot
// going to the winner. With effects off everything is drawn in its final
// state at once, so a resumed table and a new one look the same.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/cards/holdem.h"
#include "device/globals.h"
#include "games/cards/card.h"
#include "kit/label.h"
#include "kit/node.h"

class ChipStack;
class SeatPlate;
class TableSurface;

class PokerTableView : public Node {
 public:
  /// Where dealt cards slide from: the top centre of the screen.
  static constexpr Vec2 DECK_POINT{465, 20};
  /// The felt, in screen units.
  static constexpr Rect TABLE{30, 150, 1020, 1110};
  static constexpr double SLIDE_SECS = 0.12;
  static constexpr double SLIDE_GAP = 0.06;
  /// Added to the deal's length before the first bot acts.
  static constexpr double DEAL_SETTLE = 0.25;
  static constexpr double TURN_GAP = 0.15;
  static constexpr double FOLD_FADE = 0.25;
  static constexpr double PULSE_HALF = 0.4;
  /// Pulses of the acting glow before it stays lit.
  static constexpr int PULSES = 3;
  /// How long a bot's last action stays on its plate.
  static constexpr double NOTE_SECS = 1.2;
  static constexpr float FOLDED_A = 0.25f;
  static constexpr float GHOST_A = 0.25f;

  explicit PokerTableView(Globals& g);

  /// Empties the table and hides the felt (the sit-down screen).
  void hide();
  /// A hand has started: the next render deals it in.
  void new_hand();
  /// A table brought back from the save: what it shows has all been seen.
  void mark_shown(const Holdem& h);
  /// Rebuilds the table from `h`, with seat names `names`. At a showdown the
  /// answer is how long the outcome waits for the cards still moving and the
  /// reveal (0: at once); otherwise 0.
  double render(const Holdem& h, const std::vector<std::string>& names, bool fx);
  /// Advanced at every render; a wait of an older render drops its work.
  uint64_t generation() const { return _gen; }

  /// How long the first bot should wait for the deal to land.
  double pending_deal_time() const { return _pending_deal; }
  void clear_pending_deal_time() { _pending_deal = 0; }

  /// Shows a bot's action ("CALL 4") on its plate for NOTE_SECS.
  void note_action(int seat, const std::string& text);

  /// The pot the table shows: at the showdown (when the table's pot is
  /// empty) every seat's contribution to the hand.
  static int64_t pot_shown(const Holdem& h);

 private:
  struct Slide {
    Node* holder;
    double delay;
  };
  void clear_layer();
  void add_bot_plate(const Holdem& h, int seat, const std::string& name, bool fx, bool reveal,
                     std::vector<Slide>& deal, std::vector<Node*>& turns);
  void add_player_plate(const Holdem& h, bool fx, std::vector<Slide>& deal);
  void add_hole_cards(SeatPlate& plate, const Holdem& h, Face face, bool fx,
                      std::vector<Slide>* deal, std::vector<Node*>* turns);
  void add_bet(const Holdem& h, int seat, Vec2 at);
  void add_board(const Holdem& h, bool fx, std::vector<Slide>& slides);
  void add_pot(const Holdem& h);
  void acting_glow(SeatPlate& plate, bool fx);
  double play_slides(const std::vector<Slide>& slides);
  void play_reveal(const Holdem& h, const std::vector<Node*>& turns, double start);
  void play_winner_effects(const Holdem& h, double t0);
  /// Pulses `glow` `left` times more, ending at full opacity.
  static void pulse(Node& glow, int left);
  static void pulse_dot(Node& dot, int i);

  Globals& _g;
  TableSurface* _surface = nullptr;
  Node* _layer = nullptr;
  std::array<SeatPlate*, 4> _plates{};
  Label* _pot = nullptr;
  ChipStack* _chips = nullptr;

  // What has been shown of the current hand.
  bool _deal_pending = false;
  size_t _board_shown = 0;
  bool _reveal_done = false;
  bool _winner_fx_done = false;
  std::set<int> _faded;
  double _pending_deal = 0;
  uint64_t _gen = 0;

  std::array<std::string, 4> _notes;
  std::array<uint64_t, 4> _note_ids{};
};
