/*
 * Decides whether a tier can be played in a given form by testing the type of its keys before
 * reading their values, so a damaged record gives false.
 */
#include "core/common/tier_form.h"

#include <algorithm>

namespace {

bool whole(const Record& r, const char* key) {
  auto it = r.find(key);
  return it != r.end() && (it->is_number_integer() || it->is_number_unsigned());
}

// A non-empty list of whole stakes above 0.
bool stakes_list(const Record& r, const char* key) {
  auto it = r.find(key);
  // Emptiness is tested separately because `all_of` is true for an empty list.
  if (it == r.end() || !it->is_array() || it->empty()) return false;
  return std::all_of(it->begin(), it->end(), [](const Record& v) {
    return (v.is_number_integer() || v.is_number_unsigned()) && v.get<int64_t>() > 0;
  });
}

}  // namespace

bool tier_fits(const Record& tier, TierForm form) {
  if (!tier.is_object()) return false;
  switch (form) {
    case TierForm::range:
      // The order matters: both keys must be known to exist as whole numbers before the const
      // record is indexed. The chips are not compared with `min` and `max`.
      return whole(tier, "min") && whole(tier, "max") && tier["min"].get<int64_t>() > 0 &&
             tier["min"].get<int64_t>() <= tier["max"].get<int64_t>() && stakes_list(tier, "chips");
    case TierForm::bets:
      return stakes_list(tier, "bets");
    case TierForm::buy_in:
      return whole(tier, "buy_in") && whole(tier, "bb") && tier["buy_in"].get<int64_t>() > 0 &&
             tier["bb"].get<int64_t>() > 0;
  }
  return false;
}
