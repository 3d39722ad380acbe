#pragma once
// A game's open hand as it comes back from the save, judged before a table
// plays on with it: whether it can be resumed, at which stakes, and what of
// the player's glomb it holds when it cannot. The tables ask this and
// nothing else, and the fuzz target of saved states asks it too, so a
// damaged record is met by the same checks wherever it is read.
//
// The ledger books what each open hand took from the bank (its take), when
// the hand is stored: a hand that cannot be resumed gives back no more than
// that, so a record from elsewhere can never be cashed in for glomb this save
// never staked.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/record.h"

class Save;
struct Services;

/// What `SavedHand::check` found.
struct SavedHandVerdict {
  /// Why the hand cannot be resumed ("not four seats"); empty when it can.
  std::string damage;
  /// The stakes to play it on: the tier saved with it, or the table's own
  /// without one (a poker table: the tier whose big blind is its own).
  Record tier;
  /// The stake the record itself shows, within its tier's limits (a
  /// blackjack round's bets, a poker sit's buy-in, a pass bet of the tier);
  /// 0 when it shows none that could have been staked.
  int64_t stake = 0;

  bool resumable() const { return damage.empty(); }
};

class SavedHand {
 public:
  /// Judges the saved state `state` of `game`'s open hand with the tier
  /// stored beside it (`saved_tier`, nullptr when none was). `table_tier` is
  /// the tier the table plays at without a saved one (the door picked, or
  /// the game's own). Reads the save's ledger, never writes.
  static SavedHandVerdict check(const Save& save, std::string_view game, const Record& state,
                                const Record* saved_tier, const Record& table_tier);

  /// The tier `game`'s table plays at without a door (for poker, also the
  /// first a table saved without its tier is matched against); null for a
  /// game that keeps no open hand.
  static Record default_tier(std::string_view game);

  /// Clears `game`'s open hand that cannot be resumed and, in the same
  /// write, gives back `stake` (0: the record shows none; then the ledger's
  /// take), never more than the ledger's take for the hand. A stake the
  /// ledger counted when it was taken (poker's buy-in, the pass line) is
  /// booked back as paid out. A hand stored before takes were booked gives
  /// back no more than the game has taken net. What was given back.
  static int64_t clear(Services& services, std::string_view game, int64_t stake);

  /// Books, inside the batch that has just stored `game`'s hand in the
  /// in-play slot, what the hand has taken: what it held before plus
  /// `stake` (this step's take from the bank), but no more than it holds now
  /// unless it held that much already (chips lost at a poker table were
  /// still taken from the bank; a field bet beside the pass line is not the
  /// hand's). `continues` says whether the slot held this game's hand before
  /// the step (else this is a new hand).
  static void book_take(Save& save, std::string_view game, int64_t stake, bool continues);
  /// Books that `game`'s open hand is over: it holds nothing of the bank's.
  static void end_take(Save& save, std::string_view game);
};
