#pragma once
// Reading the figures the odds are made of from the data files, alike for
// every game: a game's own optional file, a return it states, and the rule
// files a figure is computed from.
#include <string_view>

#include "services/data_files.h"
#include "services/record.h"

namespace odds_sources {

/// What a game without a single return reports as its return.
constexpr double NO_RETURN = -1.0;

/// The game's data file `<game>.json` as an object; an empty record when it
/// is missing or its top level is not an object (other games' files are
/// optional to the odds).
Record read_object(std::string_view game);

/// The return stated under `key` in the game's file: NO_RETURN when the file
/// or the key is missing, a broken install (exit 2) when it is there but not
/// a sound return.
double stated_return(std::string_view game, const char* key);

/// The rule record a figure is computed from: it must be there and sound
/// (a broken install otherwise), or the board would print no figure for a
/// game that states one.
template <typename T>
T required(DataResult<T> loaded) {
  if (!loaded.ok()) data_files::fail(loaded.error);
  return std::move(*loaded.value);
}

}  // namespace odds_sources
