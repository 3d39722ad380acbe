#pragma once
// The regular: the bot who remembers the player's sits at the poker table
// and greets them on the sit-down screen. Keeps the sub-record `regular` of
// the save document; has no instances.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/data_files.h"
#include "services/record.h"
#include "services/save.h"

/// The greeting lines of regular.json. Each format holds its placeholders
/// as %s or %d (filled in order) and writes a percent sign as %%.
struct GreetingTexts {
  /// Position in poker.json's "bots" of the bot who is the regular.
  int64_t bot = 0;
  std::string first;  // one placeholder: the name
  int64_t many_at = 1;
  std::string many;  // the name and the number of sits
  std::string won;   // the name and the amount won
  std::string lost;  // the name and the amount lost, as a positive number
  std::string even;  // the name

  /// Checks every key of regular.json (all are required, each format with
  /// its number of placeholders) or gives one clear error.
  static DataResult<GreetingTexts> parse(const Record& file);
};

class Regular {
 public:
  /// regular.json read afresh and checked.
  static DataResult<GreetingTexts> config();

  /// The live `regular` record of the save document, with "sits", "last"
  /// and "total" as whole numbers; a missing or malformed record (or field)
  /// is put right first, as zeros. Does not write the save.
  static Record& state(Save& save);

  /// Notes one finished sit with net result `net`: a sit more, the last net,
  /// the running total. Does not write the save; the caller's batch does.
  static void record(Save& save, int64_t net);

  /// The greeting for a player with the regular record `regular`, spoken by
  /// the bot called `name`.
  static std::string line(std::string_view name, const Record& regular, const GreetingTexts& texts);

  /// `format` with its placeholders replaced by `args` in order; a
  /// placeholder without an argument stays empty.
  static std::string fill(std::string_view format, std::initializer_list<std::string_view> args);

  /// The number of %s/%d placeholders in `format`, or -1 when it holds a
  /// percent sign that is neither a placeholder nor %%.
  static int placeholders(std::string_view format);
};
