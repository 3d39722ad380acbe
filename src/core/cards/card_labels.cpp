#include "core/cards/card_labels.h"

#include "core/cards/deck.h"

std::string card_labels(const Record& list) {
  std::string out;
  if (!list.is_array()) return out;
  for (const Record& c : list) {
    if (!c.is_number_integer() || !Deck::valid(c.get<int64_t>())) continue;
    if (!out.empty()) out += " ";
    out += Deck::label(c.get<int>());
  }
  return out;
}
