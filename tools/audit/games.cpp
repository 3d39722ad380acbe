#include "games.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "core/machines/dozer.h"
#include "core/progression/odds.h"
#include "services/rng.h"
#include "services/services.h"

namespace {

// Every round stakes one glomb: each game's win is a whole multiple of its
// bet, so the return per glomb is the same at every bet.
constexpr int64_t BET = 1;

// Chunks of the games whose rounds are independent: small enough that a
// million rounds a game spread over every core, large enough that starting
// a chunk costs nothing next to playing it.
constexpr int64_t ROUND_CHUNK = 25000;

ChunkResult play_slots(const MachineRules& machine, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Reels reels(machine, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) out.tally.add_round(BET, reels.spin(BET).win);
  return out;
}

ChunkResult play_wheel(const WheelRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  MoneyWheel wheel(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) out.tally.add_round(BET, wheel.spin(BET).win);
  return out;
}

// A round is one pass bet, from the come-out roll that places it to the roll
// that decides it. Every roll decides with a chance of at least 1 in 6 (a
// seven), so the loop ends.
ChunkResult play_pass(const DiceRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Craps craps(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) {
    CrapsState state = Craps::fresh();
    for (;;) {
      const RollResult roll = craps.roll(state, BET, 0);
      if (roll.resolved) {
        out.tally.add_round(roll.pass_stake, roll.pass_return);
        break;
      }
      state = roll.state;
    }
  }
  return out;
}

// A round is one roll with a field bet alone.
ChunkResult play_field(const DiceRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Craps craps(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) {
    out.tally.add_round(BET, craps.roll(Craps::fresh(), 0, BET).field_return);
  }
  return out;
}

// A tap at a random moment of the sweep: the moment is drawn, and the claw is
// wherever the machine's own sweep puts it then.
ChunkResult play_claw_random(const ClawRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Claw claw(rules, rng);
  ChunkResult out;
  const double sweep_seconds = 1.0 / claw.speed();
  for (int64_t i = 0; i < rounds; ++i) {
    const double x = claw.claw_x(rng.randf() * sweep_seconds);
    out.tally.add_round(BET, claw.drop(x, BET).payout);
  }
  return out;
}

// A tap at a random moment while the claw is over the centre zone of the best
// prize: the sweep's speed is steady, so anywhere in the zone alike.
ChunkResult play_claw_aimed(const ClawRules& rules, uint64_t seed, int64_t rounds) {
  Rng rng(seed);
  Claw claw(rules, rng);
  ChunkResult out;
  const double half_zone = claw.centre_frac() / (2.0 * static_cast<double>(claw.slots()));
  for (int64_t i = 0; i < rounds; ++i) {
    const double x = claw.slot_centre(claw.best_slot()) + (2.0 * rng.randf() - 1.0) * half_zone;
    out.tally.add_round(BET, claw.drop(x, BET).payout);
  }
  return out;
}

// Plays the shelf until it takes one drop; false when it stops taking them.
bool play_one_drop(Dozer& shelf, int64_t& paid) {
  for (int64_t turn = 0; turn < dozer_audit::TURNS_PER_DROP; ++turn) {
    const DozerTurn t = shelf.play_turn();
    paid += t.paid;
    if (t.dropped) return true;
  }
  return false;
}

// The shelf every chunk starts from: stocked and played in, or nothing when
// it stopped taking drops on the way.
std::optional<Record> played_in_shelf(const DozerRules& rules, uint64_t seed) {
  Rng rng(seed);
  Dozer shelf(rules, rng);
  shelf.stock(rules.start_coins, rules.start_value);
  int64_t ignored = 0;
  for (int64_t i = 0; i < dozer_audit::WARMUP; ++i) {
    if (!play_one_drop(shelf, ignored)) return std::nullopt;
  }
  return shelf.export_state();
}

// Made by the first chunk that needs it, whichever thread plays it; the same
// seed always makes the same shelf.
struct PlayedIn {
  std::once_flag made;
  std::optional<Record> shelf;
};

// A played-in shelf measured in batches: each batch is one sample of the
// interval, staking its drops and paid what went over the front from the end
// of the batch before to its own last drop.
ChunkResult play_dozer(const DozerRules& rules, const std::optional<Record>& start, uint64_t seed,
                       int64_t drops, int64_t batch) {
  ChunkResult out;
  Rng rng(seed);
  Dozer shelf(rules, rng);
  if (!start || !shelf.import_state(*start)) {
    out.stalled = true;
    return out;
  }
  for (int64_t done = 0; done < drops;) {
    const int64_t size = std::min(batch, drops - done);
    int64_t paid = 0;
    for (int64_t i = 0; i < size; ++i) {
      if (!play_one_drop(shelf, paid)) {
        out.stalled = true;
        return out;
      }
    }
    out.tally.add_round(size, paid);
    done += size;
  }
  return out;
}

}  // namespace

int64_t dozer_audit::batch(int64_t rounds) {
  return std::clamp<int64_t>(rounds / 20, 1, 1000);
}

int64_t dozer_audit::chunk(int64_t rounds) {
  const int64_t size = batch(rounds);
  return size * std::clamp<int64_t>(rounds / (size * 256), 1, 5);
}

StatedReturns stated_returns(const AuditRules& rules) {
  // The odds board's figures come through the services; a user folder of
  // the process's own keeps runs side by side apart.
  const auto user = std::filesystem::temp_directory_path() /
                    ("glomb-audit-" + std::to_string(static_cast<long long>(::getpid())));
  StatedReturns s;
  {
    Services services(user, {});
    s.slots = Odds::rtp(services, "slots");
    s.wheel = Odds::rtp(services, "wheel");
    s.pass = Odds::rtp(services, "dice");
    s.dozer = Odds::rtp(services, "dozer");
    Craps craps(rules.dice, services.rng);
    s.field = craps.field_rtp();
    const Claw claw(rules.claw, services.rng);
    s.claw_random = claw.rtp_random();
    s.claw_aimed = claw.rtp_skilled();
  }
  std::error_code ignored;
  std::filesystem::remove_all(user, ignored);
  return s;
}

std::vector<AuditGame> audit_games(const AuditRules& r, const StatedReturns& s, int64_t rounds,
                                   uint64_t seed) {
  const int64_t batch = dozer_audit::batch(rounds);
  auto played_in = std::make_shared<PlayedIn>();
  std::vector<AuditGame> games;
  games.push_back({"slots", "slots", s.slots, ROUND_CHUNK,
                   [m = r.machine](uint64_t seed, int64_t n) { return play_slots(m, seed, n); }});
  games.push_back({"wheel", "wheel", s.wheel, ROUND_CHUNK,
                   [w = r.wheel](uint64_t seed, int64_t n) { return play_wheel(w, seed, n); }});
  games.push_back({"dice-pass", "dice", s.pass, ROUND_CHUNK,
                   [d = r.dice](uint64_t seed, int64_t n) { return play_pass(d, seed, n); }});
  games.push_back({"dice-field", "dice", s.field, ROUND_CHUNK,
                   [d = r.dice](uint64_t seed, int64_t n) { return play_field(d, seed, n); }});
  games.push_back(
      {"claw-random", "claw", s.claw_random, ROUND_CHUNK,
       [c = r.claw](uint64_t seed, int64_t n) { return play_claw_random(c, seed, n); }});
  games.push_back({"claw-aimed", "claw", s.claw_aimed, ROUND_CHUNK,
                   [c = r.claw](uint64_t seed, int64_t n) { return play_claw_aimed(c, seed, n); }});
  games.push_back({"dozer", "dozer", s.dozer, dozer_audit::chunk(rounds),
                   [d = r.dozer, batch, played_in, seed](uint64_t chunk_seed, int64_t n) {
                     std::call_once(played_in->made,
                                    [&] { played_in->shelf = played_in_shelf(d, seed); });
                     return play_dozer(d, played_in->shelf, chunk_seed, n, batch);
                   },
                   r.dozer.measured_drops, true});
  return games;
}
