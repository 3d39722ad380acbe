#include "core/progression/odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/saturating.h"
#include "core/machines/claw.h"
#include "core/machines/craps.h"
#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"
#include "core/progression/ledger.h"
#include "services/data_files.h"

namespace {

constexpr double NO_RETURN = -1.0;

// Files other games own are optional here: a missing file, or one whose top
// level is not an object, reads as an empty record and so gives no figure.
Record read_object(std::string_view game) {
  auto file = data_files::load_as(std::string(game) + ".json", data_files::Top::object);
  return file.ok() ? *file.value : Record::object();
}

const Record& ledger_of(Services& services) {
  static const Record empty = Record::object();
  const Record& doc = services.save.data;
  if (!doc.is_object()) return empty;
  auto it = doc.find("ledger");
  return it != doc.end() && it->is_object() ? *it : empty;
}

// The most a stated return may be: a game paying back ten times every bet
// is no casino game, and a figure far beyond it would overflow the ledger's
// expected payouts.
constexpr double MOST_RETURN = 10;

// A stated return read from an optional file: none when the file or the key
// is missing, a broken install (exit 2) when it is there but not a sound return.
double stated_return(std::string_view game, const char* key) {
  const Record file = read_object(game);
  if (!file.contains(key)) return NO_RETURN;
  Fields fields(std::string(game) + ".json", file);
  const double r = fields.real_in(key, 0, MOST_RETURN);
  if (!fields.ok()) data_files::fail(fields.error());
  return r;
}

// The files the figures are computed from must be there and sound: without
// them the board would print no figure for a game that states one.
template <typename T>
T required(DataResult<T> loaded) {
  if (!loaded.ok()) data_files::fail(loaded.error);
  return std::move(*loaded.value);
}

double compute_rtp(Services& services, std::string_view game) {
  if (game == "blackjack") return stated_return("blackjack", "rtp");
  if (game == "dozer") return stated_return("dozer", "measured_rtp");
  if (game == "slots") return Reels::rtp(required(MachineRules::load()));
  if (game == "wheel") return MoneyWheel::rtp(required(WheelRules::load()));
  if (game == "dice") return Craps(required(DiceRules::load()), services.rng).pass_rtp();
  return NO_RETURN;  // poker, claw, salvage: skill games and free play have no single return
}

std::string make_line(Services& services, std::string_view game) {
  char text[512];
  if (game == "blackjack") return record::text_or(read_object("blackjack"), "house_edge_text", "");
  if (game == "slots") {
    const double r = Odds::rtp(services, "slots");
    if (r < 0) return "";
    std::snprintf(text, sizeof text,
                  "Pays back %.1f%% of every bet over the long run. Exact, from the real reel "
                  "strips.",
                  r * 100.0);
    return text;
  }
  if (game == "poker") {
    const std::string rake = record::text_or(read_object("poker"), "rake_text", "");
    return "Skill game against bots. The house only takes the rake: " + rake;
  }
  if (game == "salvage") {
    return "Free. Costs nothing, only skill. Opens when you're broke, and once a day for free.";
  }
  if (game == "wheel") {
    const double r = Odds::rtp(services, "wheel");
    if (r < 0) return "";
    std::snprintf(text, sizeof text,
                  "Pays back %.1f%% of every bet over the long run. Exact, from the real wheel: "
                  "every segment and its share is printed on the machine.",
                  r * 100.0);
    return text;
  }
  if (game == "dice") {
    const Craps craps(required(DiceRules::load()), services.rng);
    const double pass = craps.pass_rtp();
    std::snprintf(text, sizeof text,
                  "Real craps. The pass line pays back %.2f%% (edge %.2f%%). The field bet pays "
                  "back %.2f%%.",
                  pass * 100.0, (1.0 - pass) * 100.0, craps.field_rtp() * 100.0);
    return text;
  }
  if (game == "dozer") {
    const double r = Odds::rtp(services, "dozer");
    if (r < 0) return "";  // no measurement: nothing honest to print
    const Record dozer = read_object("dozer");
    std::snprintf(text, sizeof text,
                  "Coin pusher. A real shelf sim, nothing faked: %lld drops measured a %.1f%% "
                  "return over the long run. Tokens that fall off the side are gone; a bolt pays "
                  "%lldx.",
                  static_cast<long long>(record::int_or(dozer, "measured_drops", 0)), r * 100.0,
                  static_cast<long long>(record::int_or(dozer, "bolt_pay", 0)));
    return text;
  }
  if (game == "claw") {
    const Claw claw(required(ClawRules::load()), services.rng);  // lays out its prizes: one shuffle
    std::snprintf(text, sizeof text,
                  "Skill. Aim at the centre of the best prize and it pays back %.1f%%. Random "
                  "drops pay back %.1f%%. A centre grab holds %.1f%%, an edge grab %.1f%%.",
                  claw.rtp_skilled() * 100.0, claw.rtp_random() * 100.0, claw.centre_p() * 100.0,
                  claw.edge_p() * 100.0);
    return text;
  }
  return "";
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

bool Odds::warm_step(Services& services, int step) {
  if (step < 0 || step >= WARM_STEPS) return false;
  const std::string_view game = ORDER[static_cast<size_t>(step / 2)];
  if (step % 2 == 0) {
    rtp(services, game);
  } else {
    line(services, game);
  }
  return step + 1 < WARM_STEPS;
}

std::optional<Luck> Odds::luck(Services& services, std::string_view game, const Record& entry) {
  if (std::find(NO_LUCK.begin(), NO_LUCK.end(), game) != NO_LUCK.end()) return std::nullopt;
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
