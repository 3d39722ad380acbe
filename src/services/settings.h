#pragma once
// The player's preferences and a few remembered choices of the game screens,
// kept in "settings.cfg" (TOML, one [settings] table) apart from the save
// document, so that a wipe of the save leaves them alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/record.h"

class Settings {
 public:
  /// "settings.cfg" in `folder`, or "qa_settings.cfg" (deleted first) when
  /// any argument begins with "--demo=" or "--shot=" (kept with "--keep-save").
  static std::filesystem::path path_for_args(const std::filesystem::path& folder,
                                             const std::vector<std::string>& args);

  /// Loads `path`; a missing or unreadable file means every key reads its default.
  explicit Settings(std::filesystem::path path);

  /// The stored value, else the key's default, else null.
  Record get_value(std::string_view key) const;
  /// Stores the value and writes the whole file (through a temporary file
  /// and one rename), unless the file already holds exactly that; a failed
  /// write is silent and the value holds in memory.
  void set_value(std::string_view key, const Record& value);
  /// Whether the file holds the key (defaults do not count).
  bool has_value(std::string_view key) const;

  /// Typed reads of `get_value` for the common cases.
  bool flag(std::string_view key) const;
  int64_t whole(std::string_view key) const;

  /// The frame-rate cap the settings ask for: 30 with "fps30", else 60.
  int frame_cap() const { return flag("fps30") ? 30 : 60; }
  /// Hands the frame cap to the platform; the app connects it at start.
  void set_apply(std::function<void(int fps)> apply) { _apply = std::move(apply); }
  /// Applies the frame cap now (at start and after every settings toggle).
  void apply() const;

  /// The settings held by the text of a settings file: the keys of its
  /// section whose values are booleans, whole numbers, reals or texts. Text
  /// that is not TOML, or nests too deeply, holds none.
  static Record read_values(std::string_view text);

  /// The defaults table (keys with a default only).
  static const Record& defaults();

  const std::filesystem::path path;

 private:
  /// The file's text for the values held now.
  std::string render() const;
  void store();

  Record _values = Record::object();
  /// Which file is under the name, and its size and time, to see it replaced.
  struct FileMark {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, secs = 0, nanos = 0;
    bool operator==(const FileMark&) const = default;
  };
  static FileMark file_mark(const std::filesystem::path& p);

  /// The text the file is known to hold (as read, or last written); "" when unknown.
  std::string _on_disk;
  FileMark _on_disk_mark;
  std::function<void(int)> _apply;
};
