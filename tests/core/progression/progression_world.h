#pragma once
// Test fixtures for the progression: a player's world on a temporary user
// folder (services with the progression hooks connected and a device date
// the test sets), and a private copy of the data folder to edit.
#include <filesystem>
#include <memory>
#include <string>

#include "core/progression/progression_hooks.h"
#include "services/data_files.h"
#include "services/services.h"
#include "testing/temp_folder.h"

class World {
 public:
  /// Starts from `saved` written as save.json, or from a fresh document.
  explicit World(const Record& saved = Record()) {
    if (!saved.is_null()) folder.write("save.json", saved.dump());
    connect_progression(services, [this] { return date; });
    services.start();
  }

  /// The save document as written on disk (null before the first write).
  Record file() const {
    save.finish();
    return folder.json("save.json");
  }
  /// A second run over the same folder, reading what this one wrote.
  std::unique_ptr<Services> reopen() const {
    save.finish();
    auto again = std::make_unique<Services>(folder.path(), std::vector<std::string>{});
    connect_progression(*again);
    again->start();
    return again;
  }

  TempFolder folder;
  std::string date = "2024-05-10";
  Services services{folder.path(), {}};
  Save& save = services.save;
  Bank& bank = services.bank;
};

/// A version-1 save document holding only the given keys; the store fills
/// in the rest with fresh values.
inline Record saved_with(Record keys) {
  keys["v"] = 1;
  return keys;
}

/// A copy of the game data that a test may edit; the data folder points at
/// it while the copy lives.
class DataCopy {
 public:
  DataCopy() : _before(data_files::folder()) {
    for (const auto& entry : std::filesystem::directory_iterator(_before)) {
      if (entry.path().extension() == ".json") {
        std::filesystem::copy_file(entry.path(), _folder.path() / entry.path().filename());
      }
    }
    data_files::set_folder(_folder.path());
  }
  ~DataCopy() { data_files::set_folder(_before); }
  DataCopy(const DataCopy&) = delete;
  DataCopy& operator=(const DataCopy&) = delete;

  /// The file as parsed, to change and `put` back.
  Record get(const std::string& name) const { return _folder.json(name); }
  void put(const std::string& name, const Record& value) const {
    _folder.write(name, value.dump());
  }

 private:
  std::filesystem::path _before;
  TempFolder _folder;
};
