#pragma once
// The in-play slot of the save document holds the one open hand of the whole
// game: {"game", "state", "tier"}. Only the games that keep a hand open
// across visits (`Games::keeps_hands`: a blackjack round, a poker table, a
// dice point) store one,
// and a game empties the slot only when the record there is its own, so no
// game can ever throw away another's hand and the stakes taken for it.
#include <string>
#include <string_view>

#include "services/record.h"

class Save;

class InPlay {
 public:
  explicit InPlay(Save& save) : _save(save) {}

  /// The game id of a valid record in the slot, else "". A damaged record,
  /// or one of a game that keeps no hand there or that this build cannot
  /// resume (`Save::resumable`), is cleared and written, with a line on stderr.
  std::string game();
  /// The stored state of `game`'s open hand, or nullptr when the slot holds
  /// no valid record of that game.
  const Record* state(std::string_view game);
  /// The tier stored with `game`'s open hand (whatever it is: a damaged one
  /// need not be a record), or nullptr when none was stored.
  const Record* tier(std::string_view game);
  /// Puts `game`'s open hand in the slot and asks for a write (one write at
  /// the end of an enclosing batch). Refused (false) for a game that keeps no
  /// hand there or while another game's hand is open.
  bool store(std::string_view game, Record state, Record tier);
  /// Empties the slot when it holds `game`'s record (and asks for a write);
  /// another game's record is left alone. Whether the slot is now free of `game`.
  bool clear(std::string_view game);

 private:
  const Record* field(std::string_view game, const char* key);
  Save& _save;
};
