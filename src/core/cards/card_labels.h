#pragma once
// The cards of a round on record as the history writes them.
#include <string>

#include "services/record.h"

/// The labels of the cards of `list` ("A♠ 10♥"), skipping anything that is
/// not a card ("" when `list` is not an array).
std::string card_labels(const Record& list);
