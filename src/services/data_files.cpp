#include "services/data_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "services/install_layout.h"

namespace {

std::filesystem::path& folder_override() {
  static std::filesystem::path dir;  // set once by tests or the app; empty means default
  return dir;
}

const Record& empty_record() {
  static const Record empty = Record::object();
  return empty;
}

}  // namespace

std::string DataError::message() const {
  std::string line = "data/" + file;
  if (!key.empty()) line += ": key \"" + key + "\"";
  line += ": " + what;
  return line;
}

namespace data_files {

std::filesystem::path folder() {
  if (!folder_override().empty()) return folder_override();
  if (const char* env = std::getenv("GLOMB_DATA"); env && *env) return env;
  static const std::filesystem::path found = data_folder_for(this_install());
  return found;
}

void set_folder(std::filesystem::path dir) {
  folder_override() = std::move(dir);
}

DataResult<Record> load(std::string_view name) {
  DataResult<Record> result;
  result.error.file = std::string(name);
  std::ifstream in(folder() / std::string(name), std::ios::binary);
  if (!in) {
    result.error.what = "missing or unreadable";
    return result;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!record::within_depth(text.str())) {
    result.error.what =
        "nested deeper than " + std::to_string(record::MAX_DEPTH) + " levels of objects and lists";
    return result;
  }
  Record parsed = record::parse(text.str());
  if (parsed.is_discarded()) {
    result.error.what = "not valid JSON";
    return result;
  }
  result.value = record::ints(std::move(parsed));
  return result;
}

DataResult<Record> load_as(std::string_view name, Top top) {
  DataResult<Record> result = load(name);
  if (!result.ok()) return result;
  const bool shape_ok = top == Top::object ? result.value->is_object() : result.value->is_array();
  if (!shape_ok) {
    result.error.what =
        top == Top::object ? "top level must be an object" : "top level must be an array";
    result.value.reset();
  }
  return result;
}

void fail(const DataError& error) {
  std::fprintf(stderr, "%s\n", error.message().c_str());
  std::exit(2);
}

}  // namespace data_files

// ---- Fields ----

Fields::Fields(std::string file, const Record& record, std::string path)
    : Fields(std::move(file), record, std::move(path), std::make_shared<DataError>()) {}

Fields::Fields(std::string file, const Record& record, std::string path,
               std::shared_ptr<DataError> error)
    : _file(std::move(file)), _record(record), _path(std::move(path)), _error(std::move(error)) {
  _error->file = _file;
}

std::string Fields::full(std::string_view key) const {
  if (_path.empty()) return std::string(key);
  if (key.empty()) return _path;
  return _path + "." + std::string(key);
}

void Fields::fail(std::string_view key, std::string_view what) {
  if (!ok()) return;  // keep the first problem: it is usually the cause
  _error->key = full(key);
  _error->what = std::string(what);
}

bool Fields::has(std::string_view key) const {
  return _record.is_object() && _record.contains(key);
}

const Record* Fields::find(std::string_view key, std::string_view expected) {
  if (!_record.is_object()) {
    fail("", "must be an object");
    return nullptr;
  }
  auto it = _record.find(key);
  if (it == _record.end()) {
    fail(key, "missing (expected " + std::string(expected) + ")");
    return nullptr;
  }
  return &*it;
}

int64_t Fields::integer(std::string_view key) {
  const Record* v = find(key, "a whole number");
  if (!v) return 0;
  if (!record::is_whole(*v)) {
    fail(key, "must be a whole number");
    return 0;
  }
  return record::as_whole(*v);
}

double Fields::real(std::string_view key) {
  const Record* v = find(key, "a number");
  if (!v) return 0.0;
  if (!v->is_number()) {
    fail(key, "must be a number");
    return 0.0;
  }
  return v->get<double>();
}

namespace {
template <typename T>
std::string range_text(T least, T most) {
  std::ostringstream text;
  text.precision(15);
  text << "must be from " << least << " to " << most;
  return text.str();
}
}  // namespace

int64_t Fields::integer_in(std::string_view key, int64_t least, int64_t most) {
  const int64_t v = integer(key);
  if (!ok()) return least;
  if (v < least || v > most) {
    fail(key, range_text(least, most));
    return least;
  }
  return v;
}

double Fields::real_in(std::string_view key, double least, double most) {
  const double v = real(key);
  if (!ok()) return least;
  // Also refuses what is not a number at all: NaN is inside no range.
  if (!(v >= least && v <= most)) {
    fail(key, range_text(least, most));
    return least;
  }
  return v;
}

std::vector<int64_t> Fields::integers_in(std::string_view key, int64_t least, int64_t most) {
  std::vector<int64_t> out = integers(key);
  for (int64_t& v : out) {
    if (v < least || v > most) {
      fail(key, "each " + range_text(least, most));
      return {};
    }
  }
  return out;
}

std::vector<double> Fields::reals_in(std::string_view key, double least, double most) {
  std::vector<double> out = reals(key);
  for (double& v : out) {
    if (!(v >= least && v <= most)) {
      fail(key, "each " + range_text(least, most));
      return {};
    }
  }
  return out;
}

bool Fields::boolean(std::string_view key) {
  const Record* v = find(key, "true or false");
  if (!v) return false;
  if (!v->is_boolean()) {
    fail(key, "must be true or false");
    return false;
  }
  return v->get<bool>();
}

std::string Fields::text(std::string_view key) {
  const Record* v = find(key, "a text");
  if (!v) return {};
  if (!v->is_string()) {
    fail(key, "must be a text");
    return {};
  }
  return v->get<std::string>();
}

std::vector<int64_t> Fields::integers(std::string_view key) {
  std::vector<int64_t> out;
  const Record& list = array(key);
  for (const auto& item : list) {
    if (!record::is_whole(item)) {
      fail(key, "must be a list of whole numbers");
      return {};
    }
    out.push_back(record::as_whole(item));
  }
  return out;
}

std::vector<double> Fields::reals(std::string_view key) {
  std::vector<double> out;
  const Record& list = array(key);
  for (const auto& item : list) {
    if (!item.is_number()) {
      fail(key, "must be a list of numbers");
      return {};
    }
    out.push_back(item.get<double>());
  }
  return out;
}

std::vector<std::string> Fields::texts(std::string_view key) {
  std::vector<std::string> out;
  const Record& list = array(key);
  for (const auto& item : list) {
    if (!item.is_string()) {
      fail(key, "must be a list of texts");
      return {};
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

const Record& Fields::object(std::string_view key) {
  const Record* v = find(key, "an object");
  if (!v) return empty_record();
  if (!v->is_object()) {
    fail(key, "must be an object");
    return empty_record();
  }
  return *v;
}

const Record& Fields::array(std::string_view key) {
  static const Record empty_list = Record::array();
  const Record* v = find(key, "a list");
  if (!v) return empty_list;
  if (!v->is_array()) {
    fail(key, "must be a list");
    return empty_list;
  }
  return *v;
}

Fields Fields::sub(std::string_view key) {
  return Fields(_file, object(key), full(key), _error);
}

Fields Fields::element(const Record& item, std::string_view label) {
  return Fields(_file, item, full(label), _error);
}
