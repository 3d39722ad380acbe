#pragma once
// Where a binary finds the game's data. A binary run from its build folder
// reads the build's copy of data/; an installed one reads share/glomb beside
// its own bin/ folder, wherever the prefix was put, and failing that the
// folder of the prefix it was configured for. The source tree is never read.
#include <filesystem>
#include <functional>

/// The facts the choice is made from; `data_folder_for` needs nothing else,
/// so every case can be tried without installing anything.
struct InstallLayout {
  /// The running binary, symlinks resolved; empty when the platform cannot say.
  std::filesystem::path executable;
  /// The build folder and the build's copy of the data.
  std::filesystem::path build_folder;
  std::filesystem::path build_data;
  /// The data folder relative to the binary's folder once installed ("../share/glomb").
  std::filesystem::path data_from_binary;
  /// The data folder of the configured install prefix ("/usr/share/glomb").
  std::filesystem::path install_data;
  /// Whether a folder holds the game's data.
  std::function<bool(const std::filesystem::path&)> holds_data;
};

/// The data folder for `layout` (see the file comment for the order).
std::filesystem::path data_folder_for(const InstallLayout& layout);

/// The layout of this binary: its own path and what the build configured.
InstallLayout this_install();
