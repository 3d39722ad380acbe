#include "core/common/odds_sources.h"

#include <string>

namespace odds_sources {

namespace {
// The most a stated return may be: a game paying back ten times every bet
// is no casino game, and a figure far beyond it would overflow the ledger's
// expected payouts.
constexpr double MOST_RETURN = 10;
}  // namespace

Record read_object(std::string_view game) {
  auto file = data_files::load_as(std::string(game) + ".json", data_files::Top::object);
  return file.ok() ? *file.value : Record::object();
}

double stated_return(std::string_view game, const char* key) {
  const Record file = read_object(game);
  if (!file.contains(key)) return NO_RETURN;
  Fields fields(std::string(game) + ".json", file);
  const double r = fields.real_in(key, 0, MOST_RETURN);
  if (!fields.ok()) data_files::fail(fields.error());
  return r;
}

}  // namespace odds_sources
