#include "core/progression/yard_data.h"

namespace {
constexpr const char* FILE_NAME = "yard.json";
}

DataResult<YardData> YardData::parse(const Record& file) {
  Fields top(FILE_NAME, file);
  YardData out;
  out.max_level = top.integer("max_level");
  out.base_rate = top.integer("base_rate");
  out.level_step = top.integer("level_step");
  out.cap_hours = top.integer("cap_hours");
  if (top.ok() && out.max_level < 1) top.fail("max_level", "must be at least 1");
  if (top.ok() && (out.base_rate < 0 || out.level_step < 0 || out.cap_hours < 0)) {
    top.fail(out.base_rate < 0    ? "base_rate"
             : out.level_step < 0 ? "level_step"
                                  : "cap_hours",
             "must not be negative");
  }
  if (top.has("prestige")) {
    Fields prestige = top.sub("prestige");
    const Record& block = top.object("prestige");
    out.prestige = !block.empty();
    if (prestige.has("boost")) out.boost = prestige.real("boost");
    if (prestige.has("max")) out.max_stars = prestige.integer("max");
  }
  if (!top.ok()) return {std::nullopt, top.error()};
  return {out, {}};
}

DataResult<YardData> YardData::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}
