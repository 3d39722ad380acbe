#include "services/history_index.h"

#include <fstream>
#include <unordered_map>
#include <utility>

namespace {

bool is_line(const Record& r) {
  return r.is_object() && r.contains("id") && r["id"].is_number_integer();
}

}  // namespace

HistoryIndex::HistoryIndex(std::filesystem::path path) : _path(std::move(path)) {
  std::ifstream in(_path, std::ios::binary);
  // Each round's start, in file order; a later line of the same id takes
  // the place of the earlier one (which is dropped from the order).
  std::vector<std::streamoff> starts;
  std::vector<bool> dropped;
  std::unordered_map<int64_t, size_t> where;
  std::string text;
  for (std::streamoff start = in.tellg(); std::getline(in, text); start = in.tellg()) {
    const Record r = record::parse(text);
    if (!is_line(r)) continue;
    if (const Record reveal = r.value("reveal", Record()); reveal.is_object()) {
      _revealed[record::text_or(reveal, "commitment", "")] =
          record::text_or(reveal, "server_seed", "");
      continue;
    }
    const int64_t id = r["id"].get<int64_t>();
    if (const auto it = where.find(id); it != where.end()) dropped[it->second] = true;
    where[id] = starts.size();
    starts.push_back(start);
    dropped.push_back(false);
  }
  for (size_t i = 0; i < starts.size(); ++i)
    if (!dropped[i]) _starts.push_back(starts[i]);
}

void HistoryIndex::fold_seed(Record& round) const {
  if (!round.contains("unit") || !round["unit"].is_object()) return;
  Record& unit = round["unit"];
  if (unit.contains("server_seed")) return;
  const auto it = _revealed.find(record::text_or(unit, "commitment", ""));
  if (it != _revealed.end()) unit["server_seed"] = it->second;
}

Record HistoryIndex::read_at(std::istream& in, std::streamoff start) const {
  in.clear();
  in.seekg(start);
  std::string text;
  if (!std::getline(in, text)) return Record();
  Record round = record::parse(text);
  if (!is_line(round) || round.contains("reveal")) return Record();
  fold_seed(round);
  return round;
}

std::vector<Record> HistoryIndex::newest(size_t first, size_t count) const {
  std::vector<Record> out;
  std::ifstream in(_path, std::ios::binary);
  for (size_t k = first; k < _starts.size() && out.size() < count; ++k) {
    Record round = read_at(in, _starts[_starts.size() - 1 - k]);
    if (!round.is_null()) out.push_back(std::move(round));
  }
  return out;
}

std::vector<Record> HistoryIndex::oldest(size_t first, size_t count) const {
  std::vector<Record> out;
  std::ifstream in(_path, std::ios::binary);
  for (size_t k = first; k < _starts.size() && out.size() < count; ++k) {
    Record round = read_at(in, _starts[k]);
    if (!round.is_null()) out.push_back(std::move(round));
  }
  return out;
}
