#pragma once
// A fresh, empty folder per test, removed afterwards: the user folder of a
// test's services.
#include <filesystem>
#include <string>

#include "services/record.h"

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  /// Writes `text` to a file in the folder.
  void write(const std::string& name, const std::string& text) const;
  /// The whole text of a file in the folder ("" when missing).
  std::string read(const std::string& name) const;
  /// A file of the folder parsed as JSON (null when missing or not JSON).
  Record json(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path _path;
};
