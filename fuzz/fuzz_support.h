#pragma once
// What the fuzz targets share: the shipped data folder, a scratch user
// folder, and reading the bytes of one input as JSON the way the game does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "services/record.h"

namespace fuzz {

/// Points the data folder at the repository's data/ (once).
void use_shipped_data();
/// A folder of this process's own for user files, emptied on each call.
const std::filesystem::path& scratch_folder();
/// The input as text.
std::string_view text(const uint8_t* data, size_t size);
/// The input parsed as the game parses its JSON files (depth-limited, every
/// whole real made an integer), or null when it is not JSON.
Record json(std::string_view text);

}  // namespace fuzz
