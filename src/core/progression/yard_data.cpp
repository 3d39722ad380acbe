#include "core/progression/yard_data.h"

namespace {
constexpr const char* FILE_NAME = "yard.json";
}

DataResult<YardData> YardData::parse(const Record& file) {
  Fields top(FILE_NAME, file);
  YardData out;
  out.max_level = top.integer_in("max_level", 1, MOST_LEVELS);
  out.base_rate = top.integer_in("base_rate", 0, MOST_RATE);
  out.level_step = top.integer_in("level_step", 0, MOST_RATE);
  out.cap_hours = top.integer_in("cap_hours", 0, MOST_CAP_HOURS);
  if (top.has("prestige")) {
    Fields prestige = top.sub("prestige");
    const Record& block = top.object("prestige");
    out.prestige = !block.empty();
    if (prestige.has("boost")) out.boost = prestige.real_in("boost", 0, MOST_BOOST);
    if (prestige.has("max")) out.max_stars = prestige.integer_in("max", 0, MOST_STARS);
  }
  if (!top.ok()) return {std::nullopt, top.error()};
  return {out, {}};
}

DataResult<YardData> YardData::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}
