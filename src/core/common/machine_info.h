#pragma once
// What the info/ folders of the fixed-bet machines share: their audit lines,
// each round played on a real machine from a seeded generator, and for a
// machine whose one spin is all a round is (the slots, the wheel) the return
// computed exactly from its rules, its odds sentence and its one audit line.
// Templates over the machine's class, so this stands below the machines.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/common/audit_game.h"
#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "services/rng.h"

namespace machine_info {

/// `rounds` rounds on a `Machine` made of `rules` and a generator seeded
/// `seed`: each is `round(machine, rng, tally)`, which counts in `tally`
/// what the round staked and paid back.
template <typename Machine, typename Rules, typename Round>
ChunkResult play(const Rules& rules, uint64_t seed, int64_t rounds, const Round& round) {
  Rng rng(seed);
  Machine machine(rules, rng);
  ChunkResult out;
  for (int64_t i = 0; i < rounds; ++i) round(machine, rng, out.tally);
  return out;
}

/// The audit line `name` of the game `family`, held to `stated`: its rounds
/// are `round`s (as `play` plays them) in chunks of `audit::ROUND_CHUNK`.
template <typename Machine, typename Rules, typename Round>
AuditGame audit_line(std::string name, std::string family, double stated, Rules rules,
                     Round round) {
  AuditGame line;
  line.name = std::move(name);
  line.family = std::move(family);
  line.stated = stated;
  line.chunk_rounds = audit::ROUND_CHUNK;
  line.play = [rules = std::move(rules), round](uint64_t seed, int64_t n) {
    return play<Machine>(rules, seed, n, round);
  };
  return line;
}

/// A machine of one spin a round, whose return `Machine::rtp(rules)` is exact
/// from the rules that `Load` reads (a broken install when they do not): the
/// game `id` with its `glyph`, its return, its odds sentence ("Pays back
/// 95.5% of every bet over the long run. " and `exact_from`, which says what
/// makes it exact) and its audit line, the machine spun at `audit::BET`.
template <typename Machine, auto Load>
GameInfo exact_spin(std::string id, std::string glyph, std::string exact_from) {
  GameInfo game;
  game.id = id;
  game.glyph = std::move(glyph);
  game.rtp = [](Services&) { return Machine::rtp(odds_sources::required(Load())); };
  game.odds_line = [exact_from = std::move(exact_from)](
                       Services&, const std::function<double()>& rtp) -> std::string {
    const double r = rtp();
    if (r < 0) return "";
    char text[512];
    std::snprintf(text, sizeof text, "Pays back %.1f%% of every bet over the long run. %s",
                  r * 100.0, exact_from.c_str());
    return text;
  };
  game.audit = [id](Services&, const AuditRun& run) {
    return std::vector<AuditGame>{
        audit_line<Machine>(id, id, run.stated, odds_sources::required(Load()),
                            [](Machine& machine, Rng&, ReturnTally& tally) {
                              tally.add_round(audit::BET, machine.spin(audit::BET).win);
                            })};
  };
  return game;
}

}  // namespace machine_info
