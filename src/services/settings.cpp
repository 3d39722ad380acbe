#include "services/settings.h"

#include <sys/stat.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "services/file_text.h"
#include "services/toml_depth.h"

namespace {

constexpr const char* SECTION = "settings";

Record from_toml(const toml::node& node) {
  if (auto b = node.as_boolean()) return b->get();
  if (auto i = node.as_integer()) return i->get();
  if (auto f = node.as_floating_point()) return f->get();
  if (auto s = node.as_string()) return s->get();
  return Record();  // arrays, tables and dates are not settings
}

}  // namespace

Settings::FileMark Settings::file_mark(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
          static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

const Record& Settings::defaults() {
  static const Record table = {
      {"haptics", true},      {"effects", true},         {"left_hand", false},
      {"fps30", false},       {"last_bet_blackjack", 0}, {"last_bet_blackjack_tier", ""},
      {"last_bet_slots", 0},  {"last_raise_bb", 0.0},    {"last_shown_bank", -1},
      {"hint", false},        {"sound", true},           {"volume", 75},
      {"four_colour", false}, {"reminder", 60},          {"text_size", TEXT_NORMAL},
  };
  return table;
}

std::filesystem::path Settings::path_for_args(const std::filesystem::path& folder,
                                              const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg.starts_with("--demo=") || arg.starts_with("--shot=")) {
      const auto qa = folder / "qa_settings.cfg";
      if (std::find(args.begin(), args.end(), "--keep-save") != args.end()) return qa;
      std::error_code ignored;
      std::filesystem::remove(qa, ignored);
      return qa;
    }
  }
  return folder / "settings.cfg";
}

Record Settings::read_values(std::string_view text) {
  Record values = Record::object();
  if (!toml_within_depth(text, record::MAX_DEPTH)) return values;  // damage: the defaults
  toml::table parsed;
  try {
    parsed = toml::parse(text);
  } catch (const toml::parse_error&) {
    return values;  // unreadable: every key reads its default
  }
  const toml::table* section = parsed[SECTION].as_table();
  if (!section) return values;
  for (const auto& [key, node] : *section) {
    Record value = from_toml(node);
    if (!value.is_null()) values[std::string(key.str())] = std::move(value);
  }
  return values;
}

Settings::Settings(std::filesystem::path settings_path) : path(std::move(settings_path)) {
  const FileText file = read_file_text(path);
  if (file.status == FileText::Status::not_a_file) {
    // Damage like any other: the defaults hold, and the next change writes
    // a regular file in its place.
    std::fprintf(stderr, "Settings: %s is damaged (%s); the defaults are used\n", path.c_str(),
                 file.why.c_str());
  }
  if (file.status != FileText::Status::ok) return;
  _values = read_values(file.text);
  _on_disk = render();
  _on_disk_mark = file_mark(path);
}

Settings::~Settings() {
  finish();
}

Record Settings::get_value(std::string_view key) const {
  if (auto it = _values.find(key); it != _values.end()) return *it;
  if (auto it = defaults().find(key); it != defaults().end()) return *it;
  return Record();
}

bool Settings::has_value(std::string_view key) const {
  return _values.contains(key);
}

bool Settings::flag(std::string_view key) const {
  const Record v = get_value(key);
  return v.is_boolean() && v.get<bool>();
}

int64_t Settings::whole(std::string_view key) const {
  const Record v = get_value(key);
  return record::is_whole(v) ? record::as_whole(v) : 0;
}

void Settings::set_value(std::string_view key, const Record& value) {
  _values[std::string(key)] = value;
  store();
}

Settings::TextSize Settings::text_size() const {
  const Record v = get_value("text_size");
  return v.is_string() && v.get<std::string>() == TEXT_LARGE ? TextSize::large : TextSize::normal;
}

void Settings::apply() const {
  if (_apply) _apply(frame_cap());
}

std::string Settings::render() const {
  toml::table section;
  for (const auto& [key, value] : _values.items()) {
    if (value.is_boolean())
      section.insert_or_assign(key, value.get<bool>());
    else if (value.is_number_integer())
      section.insert_or_assign(key, value.get<int64_t>());
    else if (value.is_number_float())
      section.insert_or_assign(key, value.get<double>());
    else if (value.is_string())
      section.insert_or_assign(key, value.get<std::string>());
  }
  toml::table root;
  root.insert_or_assign(SECTION, std::move(section));
  std::ostringstream text;
  text << root << "\n";
  return text.str();
}

bool Settings::file_holds_what_was_written() {
  if (_on_disk.empty()) return false;
  if (_writer) {
    if (_writer->settled() < _version) return true;  // still on its way
    if (!_writer->outcome().ok()) return false;      // it failed
  }
  // The mark of the file as written, taken once it has landed.
  if (_marked != _version) {
    _on_disk_mark = file_mark(path);
    _marked = _version;
  }
  // A file gone since is not holding anything.
  return _on_disk_mark.size >= 0 && file_mark(path) == _on_disk_mark;
}

void Settings::store() {
  std::string text = render();
  // Nothing changed, and the file is still the one read or written last
  // (not deleted or replaced since): no write, no wear.
  if (text == _on_disk && file_holds_what_was_written()) return;
  // Failure is silent: the value still holds in memory, and the next change
  // tries again (the writer then finds the file does not hold the text).
  if (!_writer) {
    _writer = std::make_unique<SaveWriter>(path, SaveWriter::Report::quiet);
    if (_sync) _writer->set_sync(_sync);
  }
  _on_disk = text;
  _writer->submit(++_version, std::move(text));
  if (_wait == Wait::yes) _writer->finish();
}

void Settings::set_sync(SaveWriter::Sync sync) {
  _sync = sync;
  if (_writer) _writer->set_sync(std::move(sync));
}

void Settings::finish() {
  if (_writer) _writer->finish();
}
