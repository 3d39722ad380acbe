#pragma once
// The workshop's price list, workshop.json: casino levels, yard upgrades,
// tools, rooms and looks. Read-only; checked once when it is loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"

/// A casino level: reached once the total spent is at least `at`; pays `bonus` once.
struct CasinoRow {
  int64_t at = 0;
  int64_t bonus = 0;
};

/// A consumable for sale, with the most a player may hold.
struct ToolItem {
  std::string id;
  std::string name;
  std::string text;
  int64_t price = 0;
  int64_t max = 0;
};

/// The price of buying the door row whose threshold is `at` before reaching it.
struct RoomRow {
  int64_t at = 0;
  int64_t price = 0;
};

/// A card back or chip style. Only chip styles carry the four palette
/// colour names; they are empty for card backs.
struct Look {
  std::string id;
  std::string name;
  int64_t price = 0;
  std::string fill;
  std::string border;
  std::string fg;
  std::string press;
};

struct WorkshopCatalog {
  std::vector<CasinoRow> casino;
  /// `rate_prices[i]` buys yard level i + 2.
  std::vector<int64_t> rate_prices;
  /// Cap step i lets the yard hold `cap_hours[i]` hours for `cap_prices[i]`.
  std::vector<int64_t> cap_hours;
  std::vector<int64_t> cap_prices;
  /// In the file's key order.
  std::vector<ToolItem> tools;
  std::vector<RoomRow> rooms;
  std::vector<Look> backs;
  /// The first is the fallback style.
  std::vector<Look> chips;

  /// Checks and converts the catalogue; a problem names the key.
  static DataResult<WorkshopCatalog> parse(const Record& file);
  /// Reads and parses workshop.json from the data folder.
  static DataResult<WorkshopCatalog> load();

  /// The tool with that id, or null.
  const ToolItem* tool(std::string_view id) const;
};
