/*
 * Turns the goals file into a list of goals, one per array element and in file order. `load` reads
 * the file and hands its array to `parse`, which also holds the rules between rows, such as unique
 * ids.
 */
#include "core/goal_rows.h"

#include <set>

namespace {
constexpr const char* FILE_NAME = "goals.json";

std::string optional_text(Fields& row, std::string_view key) {
  return row.has(key) ? row.text(key) : std::string();
}
}  // namespace

DataResult<std::vector<GoalRow>> GoalRow::parse(const Record& rows) {
  DataResult<std::vector<GoalRow>> result;
  result.error.file = FILE_NAME;
  if (!rows.is_array()) {
    result.error.what = "top level must be an array";
    return result;
  }
  // The document is an array, so `top` stands over an empty record; it serves to make each row's
  // reader and to build the final result.
  const Record none = Record::object();
  Fields top(FILE_NAME, none);
  std::set<std::string> ids;
  std::vector<GoalRow> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    Fields row = top.element(rows[i], "[" + std::to_string(i) + "]");
    GoalRow goal;
    goal.id = row.text("id");
    goal.text = row.text("text");
    goal.event = row.text("event");
    goal.target = row.integer("target");
    goal.reward = row.integer("reward");
    if (row.has("yard")) goal.yard = row.integer("yard");
    goal.daily = optional_text(row, "repeat") == "daily";
    // A missing mode, or any text other than "max", means count; likewise only "daily" makes a
    // goal daily.
    goal.mode = optional_text(row, "mode") == "max" ? Mode::max : Mode::count;
    goal.reset_on = optional_text(row, "reset_on");
    if (row.ok() && goal.target < 1) row.fail("target", "must be at least 1");
    // The insert both tests and records the id: `second` is false when an earlier row already put
    // it in the set.
    if (row.ok() && !ids.insert(goal.id).second) row.fail("id", "is used by an earlier goal");
    out.push_back(std::move(goal));
  }
  return top.result(std::move(out));
}

DataResult<std::vector<GoalRow>> GoalRow::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::array);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}
