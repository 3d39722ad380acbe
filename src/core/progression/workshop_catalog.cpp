#include "core/progression/workshop_catalog.h"

#include "core/progression/yard_data.h"

namespace {
constexpr const char* FILE_NAME = "workshop.json";

std::vector<Look> parse_looks(Fields& top, std::string_view key, bool chips) {
  std::vector<Look> out;
  const Record& list = top.array(key);
  for (size_t i = 0; i < list.size(); ++i) {
    Fields item = top.element(list[i], std::string(key) + "[" + std::to_string(i) + "]");
    Look look;
    look.id = item.text("id");
    look.name = item.text("name");
    look.price = item.integer_in("price", 0, data_files::MAX_AMOUNT);
    if (chips) {
      look.fill = item.text("fill");
      look.border = item.text("border");
      look.fg = item.text("fg");
      look.press = item.text("press");
    }
    out.push_back(std::move(look));
  }
  if (out.empty()) top.fail(key, "must hold at least one look");
  return out;
}
}  // namespace

DataResult<WorkshopCatalog> WorkshopCatalog::parse(const Record& file) {
  Fields top(FILE_NAME, file);
  WorkshopCatalog out;

  const Record& casino = top.array("casino");
  for (size_t i = 0; i < casino.size(); ++i) {
    Fields row = top.element(casino[i], "casino[" + std::to_string(i) + "]");
    out.casino.push_back({row.integer_in("at", 0, data_files::MAX_AMOUNT),
                          row.integer_in("bonus", 0, data_files::MAX_AMOUNT)});
  }

  Fields rate = top.sub("yard_rate");
  out.rate_prices = rate.integers_in("prices", 0, data_files::MAX_AMOUNT);
  Fields cap = top.sub("yard_cap");
  out.cap_hours = cap.integers_in("hours", 0, YardData::MOST_CAP_HOURS);
  out.cap_prices = cap.integers_in("prices", 0, data_files::MAX_AMOUNT);
  if (out.cap_hours.size() != out.cap_prices.size()) {
    cap.fail("prices", "must have as many entries as hours");
  }

  const Record& tools = top.object("tools");
  for (const auto& [id, value] : tools.items()) {
    Fields tool = top.element(value, "tools." + id);
    out.tools.push_back({id, tool.text("name"), tool.text("text"),
                         tool.integer_in("price", 0, data_files::MAX_AMOUNT),
                         tool.integer_in("max", 0, data_files::MAX_COUNT)});
  }

  const Record& rooms = top.array("rooms");
  for (size_t i = 0; i < rooms.size(); ++i) {
    Fields row = top.element(rooms[i], "rooms[" + std::to_string(i) + "]");
    out.rooms.push_back({row.integer_in("at", 0, data_files::MAX_AMOUNT),
                         row.integer_in("price", 0, data_files::MAX_AMOUNT)});
  }

  out.backs = parse_looks(top, "backs", false);
  out.chips = parse_looks(top, "chips", true);

  if (!top.ok()) return {std::nullopt, top.error()};
  return {std::move(out), {}};
}

DataResult<WorkshopCatalog> WorkshopCatalog::load() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}

const ToolItem* WorkshopCatalog::tool(std::string_view id) const {
  for (const auto& item : tools) {
    if (item.id == id) return &item;
  }
  return nullptr;
}
