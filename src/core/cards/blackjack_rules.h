#pragma once
// The table rules of blackjack, read once from blackjack.json. Rounds hold a
// shared pointer to one parsed copy, so dealing a round copies no rules.
#include <cstdint>
#include <memory>
#include <string_view>

#include "services/data_files.h"
#include "services/record.h"

struct BlackjackRules {
  /// The data file the rules normally come from.
  static constexpr std::string_view FILE = "blackjack.json";

  // Every key is required in the file; these zeros only mark a value that
  // did not come from one.
  int decks = 0;                      ///< decks in a new shoe
  int cut = 0;                        ///< fewer cards than this at a deal: new shoe
  bool insurance = false;             ///< insurance offered under a dealer ace
  bool double_after_split = false;    ///< doubling allowed once the round has split
  int max_splits = 0;                 ///< most splits in one round, over all its hands
  double blackjack_pays = 0.0;        ///< profit on a natural per unit bet
  bool dealer_stands_soft17 = false;  ///< false: the dealer draws to a soft 17
  /// The record the rules were read from, kept whole (with the keys only the
  /// odds board reads) because a saved round carries its rules with it.
  Record source = Record::object();

  /// The rules of a parsed record; a missing key, a wrong type or a value out
  /// of range gives an error naming `file` and the key.
  static DataResult<BlackjackRules> parse(const Record& record, std::string_view file = FILE);

  /// Reads and parses blackjack.json from the data folder, shared so that
  /// every round of a table points at the same rules.
  static DataResult<std::shared_ptr<const BlackjackRules>> load();

  /// The most cards one round can draw under `decks` and `max_splits`, one
  /// re-deal included: `cut` must be at least this, so a round never runs
  /// the shoe dry.
  static int most_cards_per_round(int decks, int max_splits);
};

using BlackjackRulesPtr = std::shared_ptr<const BlackjackRules>;
