#include "core/progression/goal_rows.h"

#include <set>

namespace {
constexpr const char* FILE_NAME = "goals.json";

std::string optional_text(Fields& row, std::string_view key) {
  return row.has(key) ? row.text(key) : std::string();
}
}  // namespace

DataResult<std::vector<GoalRow>> GoalRow::parse(const Record& rows) {
  std::set<std::string> ids;
  return data_files::read_rows<GoalRow>(FILE_NAME, rows, [&ids](Fields& row) {
    GoalRow goal;
    goal.id = row.text("id");
    goal.text = row.text("text");
    goal.event = row.text("event");
    goal.target = row.integer_in("target", 1, data_files::MAX_AMOUNT);
    goal.reward = row.integer_in("reward", 0, data_files::MAX_AMOUNT);
    if (row.has("yard")) goal.yard = row.integer_in("yard", 0, data_files::MAX_COUNT);
    goal.daily = optional_text(row, "repeat") == "daily";
    goal.mode = optional_text(row, "mode") == "max" ? Mode::max : Mode::count;
    goal.reset_on = optional_text(row, "reset_on");
    if (row.ok() && !ids.insert(goal.id).second) row.fail("id", "is used by an earlier goal");
    return goal;
  });
}

DataResult<std::vector<GoalRow>> GoalRow::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::array);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}
