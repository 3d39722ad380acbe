#pragma once
// The player's preferences and a few remembered choices of the game screens,
// kept in "settings.cfg" (TOML, one [settings] table) apart from the save
// document, so that a wipe of the save leaves them alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/record.h"
#include "services/save_writer.h"

class Settings {
 public:
  /// "settings.cfg" in `folder`, or "qa_settings.cfg" (deleted first) when
  /// any argument begins with "--demo=" or "--shot=" (kept with "--keep-save").
  static std::filesystem::path path_for_args(const std::filesystem::path& folder,
                                             const std::vector<std::string>& args);

  /// Loads `path`; a missing or unreadable file means every key reads its default.
  explicit Settings(std::filesystem::path path);
  /// Lands every write handed over.
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// The stored value, else the key's default, else null.
  Record get_value(std::string_view key) const;
  /// Stores the value and hands the whole file to a writer thread (which
  /// writes a temporary file, syncs it and renames it over the old one),
  /// unless the file already holds exactly that or is about to: the caller
  /// never waits on the disk. A failed write is silent and the value holds
  /// in memory; the next change tries again.
  void set_value(std::string_view key, const Record& value);
  /// Blocks until every write handed over has landed or failed.
  void finish();
  /// With `Wait::yes` every write blocks until it has landed (pictures and
  /// scripted runs, where a frame must show what is on disk).
  enum class Wait { no, yes };
  void set_wait(Wait wait) { _wait = wait; }
  /// Replaces the writer's sync call (tests slow it down or hold it back).
  void set_sync(SaveWriter::Sync sync);
  /// Whether the file holds the key (defaults do not count).
  bool has_value(std::string_view key) const;

  /// Typed reads of `get_value` for the common cases.
  bool flag(std::string_view key) const;
  int64_t whole(std::string_view key) const;

  /// The player's text size: "large" under "text_size", or else (the
  /// default, and any other value a damaged file may hold) normal.
  enum class TextSize { normal, large };
  TextSize text_size() const;
  /// The value stored for each size.
  static constexpr const char* TEXT_NORMAL = "normal";
  static constexpr const char* TEXT_LARGE = "large";

  /// The frame-rate cap the settings ask for: 30 with "fps30", else 60.
  int frame_cap() const { return flag("fps30") ? 30 : 60; }
  /// Hands the frame cap and the text size to the platform and the look;
  /// the app connects it at start.
  void set_apply(std::function<void(int fps)> apply) { _apply = std::move(apply); }
  /// Applies the frame cap and the text size now (at start and after every
  /// settings toggle).
  void apply() const;

  /// The settings held by the text of a settings file: the keys of its
  /// section whose values are booleans, whole numbers, reals or texts. Text
  /// that is not TOML, or nests too deeply, holds none.
  static Record read_values(std::string_view text);

  /// The defaults table (keys with a default only).
  static const Record& defaults();

  const std::filesystem::path path;
  /// Completed writes of the file since start.
  int64_t writes() const { return _writer ? _writer->writes() : 0; }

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

  /// Whether the file holds `_on_disk` or will once the write under way lands.
  bool file_holds_what_was_written();

  /// The text the file is known to hold (as read, or last handed over); "" when unknown.
  std::string _on_disk;
  /// The file's mark once `_on_disk` has landed, taken for version `_marked`.
  FileMark _on_disk_mark;
  int64_t _marked = 0;
  /// The version of the last text handed to the writer.
  int64_t _version = 0;
  std::unique_ptr<SaveWriter> _writer;
  Wait _wait = Wait::no;
  SaveWriter::Sync _sync;
  std::function<void(int)> _apply;
};
