#include "core/ledger.h"

#include <string>

#include "core/repair.h"

LedgerEntry Ledger::entry(const Save& save, std::string_view game) {
  LedgerEntry out;
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return out;
  auto it = ledger->find(game);
  if (it == ledger->end()) return out;
  out.hands = record::int_or(*it, "hands", 0);
  out.in = record::int_or(*it, "in", 0);
  out.out = record::int_or(*it, "out", 0);
  return out;
}

void Ledger::add(Save& save, std::string_view game, int64_t hands, int64_t in, int64_t out) {
  Record& ledger = repair::object(save.data, "ledger", [] { return Record::object(); });
  Record& entry = repair::object(ledger, game, [] {
    return Record{{"hands", 0}, {"in", 0}, {"out", 0}};
  });
  entry["hands"] = repair::whole(entry, "hands", 0, 0) + hands;
  entry["in"] = repair::whole(entry, "in", 0, 0) + in;
  entry["out"] = repair::whole(entry, "out", 0, 0) + out;
  save.write();
}
