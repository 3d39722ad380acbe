#include "core/progression/ledger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/saturating.h"
#include "core/common/repair.h"

LedgerEntry Ledger::entry(const Save& save, std::string_view game) {
  LedgerEntry out;
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return out;
  auto it = ledger->find(game);
  return it == ledger->end() ? out : read(*it);
}

LedgerEntry Ledger::read(const Record& entry) {
  // Read as `add` would repair it: a negative total counts as 0, so that
  // differences of totals stay inside the range.
  auto total = [&](std::string_view key) {
    return std::max<int64_t>(record::int_or(entry, key, 0), 0);
  };
  LedgerEntry out{total("hands"), total("in"), total("out")};
  const auto cost = entry.find("play_cost");
  if (cost != entry.end() && cost->is_number() && std::isfinite(cost->get<double>()))
    out.play_cost = std::max(cost->get<double>(), 0.0);
  return out;
}

void Ledger::add(Save& save, std::string_view game, int64_t hands, int64_t in, int64_t out) {
  Record& ledger = repair::object(save.data, "ledger", [] { return Record::object(); });
  Record& entry = repair::object(ledger, game, [] {
    return Record{{"hands", 0}, {"in", 0}, {"out", 0}};
  });
  entry["hands"] = saturating_add(repair::whole(entry, "hands", 0, 0), hands);
  entry["in"] = saturating_add(repair::whole(entry, "in", 0, 0), in);
  entry["out"] = saturating_add(repair::whole(entry, "out", 0, 0), out);
  save.write();
}

std::optional<int64_t> Ledger::take(const Save& save, std::string_view game) {
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return std::nullopt;
  auto entry = ledger->find(game);
  if (entry == ledger->end() || !entry->is_object()) return std::nullopt;
  auto take = entry->find("take");
  // A damaged figure is no booking: it says nothing of what was taken.
  if (take == entry->end() || !(take->is_number_integer() || take->is_number_unsigned()))
    return std::nullopt;
  return std::max<int64_t>(take->get<int64_t>(), 0);
}

void Ledger::set_take(Save& save, std::string_view game, int64_t glomb) {
  Record& ledger = repair::object(save.data, "ledger", [] { return Record::object(); });
  Record& entry = repair::object(ledger, game, [] {
    return Record{{"hands", 0}, {"in", 0}, {"out", 0}};
  });
  entry["take"] = std::max<int64_t>(glomb, 0);
  save.write();
}

void Ledger::drop_take(Save& save, std::string_view game) {
  auto ledger = save.data.find("ledger");
  if (ledger == save.data.end() || !ledger->is_object()) return;
  auto entry = ledger->find(game);
  if (entry == ledger->end() || !entry->is_object() || !entry->contains("take")) return;
  entry->erase("take");
  save.write();
}

void Ledger::add_play_cost(Save& save, std::string_view game, double glomb) {
  if (!(glomb > 0) || !std::isfinite(glomb)) return;
  Record& ledger = repair::object(save.data, "ledger", [] { return Record::object(); });
  Record& entry = repair::object(ledger, game, [] {
    return Record{{"hands", 0}, {"in", 0}, {"out", 0}};
  });
  // Kept to a hundredth of a glomb: enough for the tenths shown.
  const double before = read(entry).play_cost;
  entry["play_cost"] = std::round((before + glomb) * 100.0) / 100.0;
  save.write();
}
