#pragma once
// One seat's plate on the poker table: a slab with the seat's name line, its
// stack (bots), its two hole cards, a line under them (a bot's last action or
// hand, the player's hand), and a glow frame around it that is invisible
// unless lit: whose turn it is, and the winners of a showdown. A bot's plate
// also holds three thinking dots.
#include <array>

#include "device/globals.h"
#include "games/cards/card.h"
#include "kit/label.h"
#include "kit/node.h"
#include "kit/panel.h"

class SeatPlate : public Node {
 public:
  enum class Kind { bot, player };
  static constexpr Vec2 BOT_SIZE{300, 300};
  static constexpr Vec2 PLAYER_SIZE{600, 356};
  /// Hole cards on a bot's plate are drawn at this share of full size.
  static constexpr float BOT_CARD_SCALE = 0.6f;
  static constexpr float GLOW_W = 6;
  static constexpr float GLOW_OUT = 10;
  static constexpr float DOT = 14;
  /// The name line keeps this far from the plate's sides (and the dealer button).
  static constexpr float NAME_INSET = 26;

  SeatPlate(Globals& g, Kind kind, int seat);

  Kind kind() const { return _kind; }
  int seat() const { return _seat; }
  Panel& glow() const { return *_glow; }
  Label& name_line() const { return *_name; }
  /// The stack under a bot's name (nullptr on the player's plate).
  Label* stack_line() const { return _stack; }
  /// Under the cards: a bot's last action or hand, the player's hand name.
  Label& note_line() const { return *_note; }
  const std::array<Panel*, 3>& dots() const { return _dots; }

  /// Adds hole card `i` (0 or 1) in its place: a holder at the card's
  /// scale, with the card inside it. Returns the holder (what moves and fades).
  Node& add_card(int i, int code, Face face);
  /// The card inside a holder made by `add_card`.
  static Card& card_in(Node& holder);
  /// Where hole card `i`'s holder sits on the plate.
  Vec2 card_place(int i) const;
  /// Lights the glow frame fully or hides it.
  void light(bool on) { _glow->opacity = on ? 1.0f : 0.0f; }
  /// Shows the thinking dots (bots only).
  void show_dots(bool on);
  /// Puts the dealer button over the plate's top-left corner.
  void add_dealer_button();

 private:
  Globals& _g;
  Kind _kind;
  int _seat;
  Panel* _glow = nullptr;
  Label* _name = nullptr;
  Label* _stack = nullptr;
  Label* _note = nullptr;
  std::array<Panel*, 3> _dots{};
};
