/*
 * Keeps running totals per game inside the save. Looking an entry up leaves the save untouched and
 * gives a default entry when there is none, while adding repairs the records on the way and writes
 * the save every time.
 */
#include "core/ledger.h"

#include <string>

#include "core/repair.h"

LedgerEntry Ledger::entry(const Save& save, std::string_view game) {
  LedgerEntry out;
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return out;
  auto it = ledger->find(game);
  return it == ledger->end() ? out : read(*it);
}

LedgerEntry Ledger::read(const Record& entry) {
  return {record::int_or(entry, "hands", 0), record::int_or(entry, "in", 0),
          record::int_or(entry, "out", 0)};
}

void Ledger::add(Save& save, std::string_view game, int64_t hands, int64_t in, int64_t out) {
  Record& ledger = repair::object(save.data, "ledger", [] { return Record::object(); });
  Record& entry = repair::object(ledger, game, [] {
    return Record{{"hands", 0}, {"in", 0}, {"out", 0}};
  });
  // Each total is repaired before the sum: a saved -3 counts as 0, so adding 2 hands stores 2.
  entry["hands"] = repair::whole(entry, "hands", 0, 0) + hands;
  entry["in"] = repair::whole(entry, "in", 0, 0) + in;
  entry["out"] = repair::whole(entry, "out", 0, 0) + out;
  save.write();
}
