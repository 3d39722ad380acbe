#pragma once
// Data files that are read on first use and kept for the rest of the run.
#include <filesystem>
#include <optional>

#include "services/data_files.h"

/// The value of `Load()` (a function returning a DataResult), read on first
/// use and kept; read again only when the data folder changes, so that a
/// test pointing the folder elsewhere gets that folder's data. A file that
/// does not load ends the program with its error line.
template <auto Load>
const auto& kept_per_folder() {
  using Value = typename decltype(Load().value)::value_type;
  static std::optional<Value> kept;
  static std::filesystem::path kept_from;
  const auto folder = data_files::folder();
  if (!kept || kept_from != folder) {
    auto loaded = Load();
    if (!loaded.ok()) data_files::fail(loaded.error);
    kept = std::move(loaded.value);
    kept_from = folder;
  }
  return *kept;
}

/// The value of `Load()`, read on first use and kept for the rest of the run
/// as it was then; nullptr when it did not load. For a check that answers
/// "no" on a file that does not read rather than end the program.
template <auto Load>
const auto* kept_or_null() {
  using Value = typename decltype(Load().value)::value_type;
  static const std::optional<Value> kept = []() -> std::optional<Value> {
    auto loaded = Load();
    if (!loaded.ok()) return std::nullopt;
    return std::move(*loaded.value);
  }();
  return kept ? &*kept : nullptr;
}
