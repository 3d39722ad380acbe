#include "core/progression/odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/saturating.h"
#include "core/catalog/games.h"
#include "core/common/odds_sources.h"
#include "core/progression/ledger.h"

namespace {

const Record& ledger_of(Services& services) {
  static const Record empty = Record::object();
  const Record& doc = services.save.data;
  if (!doc.is_object()) return empty;
  auto it = doc.find("ledger");
  return it != doc.end() && it->is_object() ? *it : empty;
}

double compute_rtp(Services& services, std::string_view game) {
  const GameInfo* info = Games::find(game);
  return info && info->rtp ? info->rtp(services) : odds_sources::NO_RETURN;
}

std::string make_line(Services& services, std::string_view game) {
  const GameInfo* info = Games::find(game);
  if (!info || !info->odds_line) return "";
  return info->odds_line(services, [&services, game] { return Odds::rtp(services, game); });
}

}  // namespace

double Odds::rtp(Services& services, std::string_view game) {
  auto& cache = services.odds.rtp;
  if (auto it = cache.find(game); it != cache.end()) return it->second;
  const double r = compute_rtp(services, game);
  cache.emplace(std::string(game), r);
  return r;
}

std::string Odds::line(Services& services, std::string_view game) {
  auto& cache = services.odds.line;
  if (auto it = cache.find(game); it != cache.end()) return it->second;
  std::string text = make_line(services, game);
  cache.emplace(std::string(game), text);
  return text;
}

int Odds::warm_steps() {
  return 2 * static_cast<int>(Games::all().size());
}

bool Odds::warm_step(Services& services, int step) {
  if (step < 0 || step >= warm_steps()) return false;
  const std::string_view game = Games::all()[static_cast<size_t>(step / 2)].id;
  if (step % 2 == 0) {
    rtp(services, game);
  } else {
    line(services, game);
  }
  return step + 1 < warm_steps();
}

bool Odds::weighs_luck(std::string_view game) {
  const GameInfo* info = Games::find(game);
  return info && info->luck;
}

std::optional<Luck> Odds::luck(Services& services, std::string_view game, const Record& entry) {
  if (!weighs_luck(game)) return std::nullopt;
  const double r = rtp(services, game);
  const LedgerEntry counts = Ledger::read(entry);
  if (r < 0 || counts.in <= 0) return std::nullopt;
  Luck luck;
  luck.expected = std::llround(static_cast<double>(counts.in) * r);  // halves away from zero
  luck.actual = counts.out;
  luck.diff = luck.actual - luck.expected;
  return luck;
}

std::optional<Luck> Odds::luck(Services& services, std::string_view game) {
  const Record& ledger = ledger_of(services);
  auto it = ledger.find(game);
  return luck(services, game, it == ledger.end() ? Record::object() : *it);
}

HouseTotal Odds::house_total(Services& services, const Record& ledger) {
  HouseTotal total;
  if (!ledger.is_object()) return total;
  for (auto it = ledger.begin(); it != ledger.end(); ++it) {
    const LedgerEntry counts = Ledger::read(it.value());
    total.net = saturating_add(total.net, counts.net());
    if (auto luck = Odds::luck(services, it.key(), it.value())) {
      total.luck = saturating_add(total.luck, luck->diff);
      total.has_luck = true;
    }
  }
  return total;
}

HouseTotal Odds::house_total(Services& services) {
  return house_total(services, ledger_of(services));
}
