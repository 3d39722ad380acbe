#pragma once
// Where the player's files live: the platform's per-user folder for the game
// (created when missing).
#include <filesystem>

/// The per-user folder; a "user" folder beside the working directory when
/// the platform has none; "/user" in a browser, kept in IndexedDB.
std::filesystem::path platform_user_folder();
