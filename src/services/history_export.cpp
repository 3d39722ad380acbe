#include "services/history_export.h"

#include <fstream>
#include <map>

#include "services/history_index.h"
#include "services/services.h"

namespace history_export {

std::vector<Record> rounds(const std::vector<Record>& lines) {
  // The commitment of every revealed unit -> its server seed (a commitment
  // names one unit: a nonce may repeat after a save was lost).
  std::map<std::string, std::string> revealed;
  for (const Record& line : lines) {
    const Record reveal = line.value("reveal", Record());
    if (!reveal.is_object()) continue;
    revealed[record::text_or(reveal, "commitment", "")] =
        record::text_or(reveal, "server_seed", "");
  }
  std::vector<Record> out;
  for (const Record& line : lines) {
    if (line.contains("reveal")) continue;
    Record round = line;
    if (round.contains("unit") && round["unit"].is_object() &&
        !round["unit"].contains("server_seed")) {
      const auto it = revealed.find(record::text_or(round["unit"], "commitment", ""));
      if (it != revealed.end()) round["unit"]["server_seed"] = it->second;
    }
    out.push_back(std::move(round));
  }
  return out;
}

Exported write(Services& services, const std::filesystem::path& file) {
  Exported result;
  services.save.finish();
  services.history.finish(services.save);
  // A page of rounds at a time: a long history is never held whole.
  const HistoryIndex index(services.history.path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    result.error = "cannot write " + file.string();
    return result;
  }
  constexpr size_t PAGE = 256;
  int64_t written = 0;
  for (size_t first = 0; first < index.rounds(); first += PAGE) {
    for (const Record& round : index.oldest(first, PAGE)) {
      out << round.dump() << '\n';
      ++written;
    }
  }
  out.close();
  if (!out) {
    result.error = "cannot write " + file.string();
    return result;
  }
  result.ok = true;
  result.rounds = written;
  return result;
}

}  // namespace history_export
