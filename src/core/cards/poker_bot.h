#pragma once
// The bots of the hold'em table: a fixed strength formula for the hand, a
// personality from the data, and one action when the table gives a bot the
// turn. Every draw comes from the shared generator, so a seeded table plays
// the same hands again.
#include <cstdint>
#include <string>
#include <utility>

#include "core/cards/holdem.h"
#include "services/record.h"
#include "services/rng.h"

/// A bot's personality: how often it raises when its hand allows, and how
/// often it makes a wild move instead of a considered one (both 0..1).
struct BotProfile {
  double aggression = 0.5;
  double random = 0.0;

  /// Reads "aggression" and "random" of one bot of poker.json; missing or
  /// non-numeric keys keep their defaults, values are kept inside 0..1.
  static BotProfile from_record(const Record& bot);
};

class PokerBot {
 public:
  /// The bot's action and its amount (the raise-to amount for a raise,
  /// else 0), for `act` of the table.
  static std::pair<PokerAction, int64_t> decide(const Holdem& table, int seat,
                                                const BotProfile& profile, Rng& rng);

  /// A rating of the seat's hand, from 0 (nothing) to about 1.
  static double strength(const Holdem& table, int seat);

  /// The raise-to amount for a bot of strength `s`: a share of the pot
  /// (street bets included) that grows with the strength, at least twice
  /// the bet when facing one, kept inside the legal raise range.
  static int64_t sized_raise(const Holdem& table, const Legal& legal, double s);

 private:
  static std::pair<PokerAction, int64_t> wild(const Legal& legal, Rng& rng);
};
