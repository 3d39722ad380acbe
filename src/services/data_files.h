#pragma once
// Reading the read-only game data files. A reader that needs a file asks for
// it here and checks the keys it uses through `Fields`; any problem becomes
// one clear line naming the file and the key, which the app prints before it
// exits with a non-zero status.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/record.h"

/// A problem with a data file: which file, which key, what is wrong.
struct DataError {
  std::string file;
  std::string key;
  std::string what;
  /// The one line shown to the player and the developer.
  std::string message() const;
};

/// The outcome of reading and checking something from a data file.
template <typename T>
struct DataResult {
  std::optional<T> value;
  DataError error;
  bool ok() const { return value.has_value(); }
};

namespace data_files {

/// The largest amount of glomb a data file may name (a price, a bonus, a
/// reward, a stake, a start balance): far beyond any sound value, and far
/// enough below the 64-bit range that sums and products of such amounts by
/// the game's counts cannot overflow.
constexpr int64_t MAX_AMOUNT = 1'000'000'000'000'000;  // 10^15
/// The largest stake a data file may name (a bet, a chip): times the largest
/// multiplier it stays inside the 64-bit range.
constexpr int64_t MAX_STAKE = 1'000'000'000'000;  // 10^12
/// The largest count a data file may name (levels, decks, items, steps), and
/// the largest multiplier of a stake (a pay table's pays, a wheel segment).
constexpr int64_t MAX_COUNT = 1'000'000;
/// The largest factor a data file may name (a multiplier, a boost, a return).
constexpr double MAX_FACTOR = 1'000'000;

/// The data folder: $GLOMB_DATA when set, else where this binary's data lies
/// (the build's copy of data/, or share/glomb of its install; see install_layout.h).
std::filesystem::path folder();

/// Sets the data folder for the rest of the run (tests point it elsewhere).
void set_folder(std::filesystem::path dir);

/// Parses one data file (a name such as "blackjack.json") with every whole
/// real turned into an integer. A missing or unparsable file is an error.
DataResult<Record> load(std::string_view name);

/// Like `load`, but also requires the top level to be an object (or an
/// array, with `Top::array`).
enum class Top { object, array };
DataResult<Record> load_as(std::string_view name, Top top);

/// Prints the error line to stderr and exits with status 2. Only the app and
/// the tools call it: a broken data file is a broken install.
[[noreturn]] void fail(const DataError& error);

}  // namespace data_files

/// Checked access to the keys of one record of a data file. Each getter
/// returns a harmless value on a problem and remembers the first problem, so
/// a reader can fetch all its keys and then ask `ok()` once.
class Fields {
 public:
  Fields(std::string file, const Record& record, std::string path = "");

  int64_t integer(std::string_view key);
  double real(std::string_view key);
  /// `integer` / `real` that also hold the value to [least, most]: a value
  /// outside is a problem ("must be from 0 to 1000"), and `least` is returned.
  int64_t integer_in(std::string_view key, int64_t least, int64_t most);
  double real_in(std::string_view key, double least, double most);
  /// Every element of `integers` / `reals` held to [least, most] likewise.
  std::vector<int64_t> integers_in(std::string_view key, int64_t least, int64_t most);
  std::vector<double> reals_in(std::string_view key, double least, double most);
  bool boolean(std::string_view key);
  std::string text(std::string_view key);
  std::vector<int64_t> integers(std::string_view key);
  std::vector<double> reals(std::string_view key);
  std::vector<std::string> texts(std::string_view key);
  /// The object or array under `key` (an empty record on a problem).
  const Record& object(std::string_view key);
  const Record& array(std::string_view key);
  /// Whether `key` is present at all.
  bool has(std::string_view key) const;
  /// Fields of a nested object, sharing this reader's error.
  Fields sub(std::string_view key);
  /// Fields of an element of an array, e.g. `items[3]`.
  Fields element(const Record& item, std::string_view label);

  /// Records a problem found by the reader's own checks (a value out of range).
  void fail(std::string_view key, std::string_view what);

  bool ok() const { return _error->what.empty(); }
  /// What a reader hands back: `value` when every read succeeded, else the
  /// first problem.
  template <typename T>
  DataResult<T> result(T value) const {
    DataResult<T> out;
    if (ok()) {
      out.value = std::move(value);
    } else {
      out.error = error();
    }
    return out;
  }
  const DataError& error() const { return *_error; }

 private:
  Fields(std::string file, const Record& record, std::string path,
         std::shared_ptr<DataError> error);
  const Record* find(std::string_view key, std::string_view expected);
  std::string full(std::string_view key) const;

  std::string _file;
  const Record& _record;
  std::string _path;
  std::shared_ptr<DataError> _error;
};

namespace data_files {

/// Reads `rows`, the top level of `file`, as an array of records: one `T`
/// per element through `read(Fields&)`, which sees the element's fields
/// labelled `[i]`. The first problem in any element is the result.
template <typename T, typename Read>
DataResult<std::vector<T>> read_rows(std::string_view file, const Record& rows, Read read) {
  DataResult<std::vector<T>> result;
  result.error.file = std::string(file);
  if (!rows.is_array()) {
    result.error.what = "top level must be an array";
    return result;
  }
  const Record none = Record::object();
  Fields top(std::string(file), none);
  std::vector<T> out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    Fields row = top.element(rows[i], "[" + std::to_string(i) + "]");
    out.push_back(read(row));
  }
  return top.result(std::move(out));
}

}  // namespace data_files
