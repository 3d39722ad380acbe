#include "core/progression/unlocks.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* FILE_NAME = "unlocks.json";

void check_tier(Fields& tier) {
  if (tier.has("min")) {
    const int64_t least = tier.integer_in("min", 0, data_files::MAX_AMOUNT);
    tier.integer_in("max", least, data_files::MAX_AMOUNT);
    tier.integers_in("chips", 1, data_files::MAX_AMOUNT);
  } else if (tier.has("bets")) {
    if (tier.integers_in("bets", 1, data_files::MAX_AMOUNT).empty())
      tier.fail("bets", "must hold at least one bet");
  } else if (tier.has("buy_in")) {
    tier.integer_in("buy_in", 1, data_files::MAX_AMOUNT);
    tier.integer_in("bb", 1, data_files::MAX_AMOUNT);
  }
}
}  // namespace

DataResult<std::vector<DoorRow>> Unlocks::parse(const Record& rows) {
  return data_files::read_rows<DoorRow>(FILE_NAME, rows, [](Fields& row) {
    DoorRow parsed;
    parsed.at = row.integer_in("at", 0, data_files::MAX_AMOUNT);
    const Record& doors = row.array("doors");
    for (size_t d = 0; d < doors.size(); ++d) {
      Fields door = row.element(doors[d], "doors[" + std::to_string(d) + "]");
      door.text("game");
      door.text("label");
      Fields tier = door.sub("tier");
      check_tier(tier);
      parsed.doors.push_back(doors[d]);
    }
    return parsed;
  });
}

DataResult<std::vector<DoorRow>> Unlocks::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::array);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}

bool Unlocks::row_open(const DoorRow& row, int64_t best, const std::vector<int64_t>& bought) {
  return best >= row.at || std::find(bought.begin(), bought.end(), row.at) != bought.end();
}

std::vector<Record> Unlocks::open_doors(int64_t best, const std::vector<DoorRow>& rows,
                                        const std::vector<int64_t>& bought) {
  std::vector<Record> out;
  for (const auto& row : rows) {
    if (!row_open(row, best, bought)) continue;
    out.insert(out.end(), row.doors.begin(), row.doors.end());
  }
  return out;
}

std::vector<Record> Unlocks::locked_doors(int64_t best, const std::vector<DoorRow>& rows,
                                          const std::vector<int64_t>& bought) {
  std::vector<Record> out;
  for (const auto& row : rows) {
    if (row_open(row, best, bought)) continue;
    for (Record door : row.doors) {
      door["at"] = row.at;
      out.push_back(std::move(door));
    }
  }
  return out;
}

std::optional<int64_t> Unlocks::next_goal(int64_t best, const std::vector<DoorRow>& rows,
                                          const std::vector<int64_t>& bought) {
  for (const auto& row : rows) {
    if (!row_open(row, best, bought)) return row.at;
  }
  return std::nullopt;
}

int64_t Unlocks::min_bet(const Record& door) {
  if (!door.is_object()) return 0;
  auto tier_it = door.find("tier");
  if (tier_it == door.end() || !tier_it->is_object()) return 0;
  const Record& tier = *tier_it;
  // The form is told by which key is present, in this order; a present key
  // with a damaged value (a saved tier edited by hand) counts as 0.
  if (tier.contains("min")) return record::int_or(tier, "min", 0);
  if (auto bets = tier.find("bets"); bets != tier.end()) {
    if (bets->is_array() && !bets->empty() && record::is_whole(bets->front())) {
      return record::as_whole(bets->front());
    }
    return 0;
  }
  if (tier.contains("buy_in")) return record::int_or(tier, "buy_in", 0);
  return 0;
}

bool Unlocks::salvage_open(int64_t balance, const std::vector<Record>& doors) {
  if (doors.empty()) return false;
  int64_t cheapest = min_bet(doors.front());
  for (const auto& door : doors) cheapest = std::min(cheapest, min_bet(door));
  return cheapest > 0 && balance < cheapest;
}
