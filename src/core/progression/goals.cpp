#include "core/progression/goals.h"

#include <algorithm>

#include "base/saturating.h"
#include "core/common/kept_data.h"
#include "core/common/repair.h"
#include "core/common/wall_clock.h"
#include "core/progression/yard_income.h"

namespace {

constexpr int64_t HELD_DAYS = 2;  // a clock set back this far does not move the game's day

const GoalRow* find_row(std::string_view id) {
  for (const auto& row : Goals::config()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

void repair_entry(Record& entry, std::string_view day) {
  repair::whole(entry, "p", 0, 0);
  repair::boolean(entry, "claimed", false);
  repair::text(entry, "day", day);
}

// The goal's entry for the day, made when it has none and renewed when a
// daily goal's entry belongs to another day.
Record& entry_for(Record& entries, const GoalRow& row, std::string_view day) {
  if (!entries.is_object()) entries = Record::object();
  auto it = entries.find(row.id);
  const bool stale = it == entries.end() || !it->is_object() ||
                     (row.daily && record::text_or(*it, "day", "") != day);
  if (stale) entries[row.id] = Record{{"p", 0}, {"claimed", false}, {"day", std::string(day)}};
  Record& entry = entries[row.id];
  repair_entry(entry, day);
  return entry;
}

// The entry that counts on the day, or null.
const Record* counting_entry(const Record& entries, const GoalRow& row, std::string_view day) {
  if (!entries.is_object()) return nullptr;
  auto it = entries.find(row.id);
  if (it == entries.end() || !it->is_object()) return nullptr;
  if (row.daily && record::text_or(*it, "day", "") != day) return nullptr;
  return &*it;
}

}  // namespace

// ---- day clock ----

std::string Goals::pick_day(std::string_view system, std::string_view seen) {
  if (seen > system) {
    const auto system_day = wall_clock::day_number(system);
    const auto seen_day = wall_clock::day_number(seen);
    if (system_day && seen_day && *seen_day - *system_day <= HELD_DAYS) return std::string(seen);
  }
  return std::string(system);
}

std::string Goals::today(Services& services, std::string_view device_date) {
  const std::string seen = record::text_or(services.save.data, "last_day", "");
  std::string day = pick_day(device_date, seen);
  if (day != seen) services.save.data["last_day"] = day;
  return day;
}

// ---- goal rules ----

const std::vector<GoalRow>& Goals::config() {
  return kept_per_folder<&GoalRow::load>();
}

void Goals::record(Record& entries, const std::vector<GoalRow>& rows, std::string_view event,
                   int64_t n, std::string_view day) {
  for (const auto& row : rows) {
    const bool hit = row.event == event;
    const bool reset = !row.reset_on.empty() && row.reset_on == event;
    if (!hit && !reset) continue;
    Record& entry = entry_for(entries, row, day);
    const int64_t p = record::as_whole(entry["p"]);
    // A finished goal is neither advanced nor reset.
    if (record::bool_or(entry, "claimed", false) || p >= row.target) continue;
    if (hit) {
      const int64_t advanced =
          row.mode == GoalRow::Mode::max ? std::max(p, n) : saturating_add(p, n);
      entry["p"] = std::clamp(advanced, int64_t{0}, row.target);
    } else {
      entry["p"] = 0;
    }
  }
}

int64_t Goals::progress(const Record& entries, const GoalRow& row, std::string_view day) {
  const Record* entry = counting_entry(entries, row, day);
  if (!entry) return 0;
  return std::clamp(record::int_or(*entry, "p", 0), int64_t{0}, row.target);
}

GoalStatus Goals::status(const Record& entries, const GoalRow& row, std::string_view day) {
  const Record* entry = counting_entry(entries, row, day);
  if (entry && record::bool_or(*entry, "claimed", false)) return GoalStatus::claimed;
  return progress(entries, row, day) >= row.target ? GoalStatus::ready : GoalStatus::open;
}

std::optional<GoalClaim> Goals::mark_claimed(Record& entries, const GoalRow& row,
                                             std::string_view day) {
  if (status(entries, row, day) != GoalStatus::ready) return std::nullopt;
  entry_for(entries, row, day)["claimed"] = true;
  return GoalClaim{row.reward, row.yard};
}

int64_t Goals::ready_count(const Record& entries, const std::vector<GoalRow>& rows,
                           std::string_view day) {
  return std::count_if(rows.begin(), rows.end(), [&](const GoalRow& row) {
    return status(entries, row, day) == GoalStatus::ready;
  });
}

// ---- the live record ----

Record& Goals::state(Services& services) {
  Record& goals = repair::object(services.save.data, "goals", [] {
    return Record{{"s", Record::object()}};
  });
  Record& entries = repair::object(goals, "s", [] { return Record::object(); });
  std::vector<std::string> damaged;
  for (auto& [id, entry] : entries.items()) {
    if (entry.is_object()) {
      repair_entry(entry, "");
    } else {
      damaged.push_back(id);
    }
  }
  for (const auto& id : damaged) entries.erase(id);
  return entries;
}

void Goals::note(Services& services, std::string_view device_date, std::string_view event,
                 int64_t n) {
  const std::string day = today(services, device_date);
  record(state(services), config(), event, n, day);
}

std::optional<GoalClaim> Goals::claim(Services& services, std::string_view device_date,
                                      std::string_view id) {
  const GoalRow* row = find_row(id);
  if (!row) return std::nullopt;
  std::optional<GoalClaim> result;
  services.save.commit([&] {
    const std::string day = today(services, device_date);
    result = mark_claimed(state(services), *row, day);
    if (!result) return;
    services.bank.give(result->glomb);
    if (result->yard > 0) YardIncome::level_up(services, result->yard);
  });
  return result;
}

int64_t Goals::claim_all(Services& services, std::string_view device_date) {
  int64_t paid = 0;
  services.save.commit([&] {
    for (const auto& row : config()) {
      if (auto result = claim(services, device_date, row.id)) paid += result->glomb;
    }
  });
  return paid;
}
