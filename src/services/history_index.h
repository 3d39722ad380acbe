#pragma once
// The rounds of a history file read a page at a time, so that a long
// history is never held in memory whole. One pass over the file notes where
// each round's line starts (the last line of an id wins, as in
// `RoundHistory::lines`) and the seeds that lines of their own reveal (a
// shoe's); a page then reads only its own lines, each shoe's seed folded in.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "services/record.h"

class HistoryIndex {
 public:
  /// Reads the index of the file at `path` (none: no rounds). Lines that do
  /// not parse, or have no whole-number "id", are skipped.
  explicit HistoryIndex(std::filesystem::path path);

  /// How many rounds the file holds.
  size_t rounds() const { return _starts.size(); }
  /// Up to `count` rounds from the `first`-newest (0 is the newest), newest
  /// first. A line changed since the index was read is skipped.
  std::vector<Record> newest(size_t first, size_t count) const;
  /// Up to `count` rounds from the `first`-oldest, oldest first.
  std::vector<Record> oldest(size_t first, size_t count) const;

  /// Adds the server seed of `round`'s unit when a line revealed it.
  void fold_seed(Record& round) const;

 private:
  Record read_at(std::istream& in, std::streamoff start) const;

  std::filesystem::path _path;
  /// Where each round's line starts, oldest first.
  std::vector<std::streamoff> _starts;
  /// The commitment of every unit revealed on a line of its own -> its seed.
  std::map<std::string, std::string> _revealed;
};
