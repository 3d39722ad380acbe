// The return of the shelf, measured by playing it: the figure the odds board
// quotes comes from this run of the very simulation the screen plays.
#include "core/machines/dozer.h"

DozerTurn Dozer::play_turn(int64_t phase, int64_t lane) {
  DozerTurn turn;
  if (full() || !ready_to_drop()) {
    turn.paid = tick();
    return turn;
  }
  const int64_t wait = phase >= 0 ? phase : _rng.randi_range(0, 2 * _rules.k - 1);
  for (int64_t i = 0; i < wait; ++i) turn.paid += tick();
  const int64_t pick = lane >= 0 ? lane : _rng.randi_range(0, lanes() - 1);
  const DozerDrop result = drop(pick, 1);
  turn.dropped = result.ok;
  turn.paid += result.ok ? result.paid : tick();
  return turn;
}

DozerMeasurement Dozer::measure(const DozerRules& rules, int64_t drops, uint64_t seed, Rng& rng,
                                int64_t phase, int64_t lane) {
  rng.seed(seed);
  Dozer shelf(rules, rng);
  shelf.stock(rules.start_coins, rules.start_value);

  int64_t paid = 0;
  int64_t spent = 0;
  // A shelf that stops taking drops must not hang the run.
  const int64_t guard_limit = drops * 400;
  for (int64_t guard = 0; spent < drops && guard < guard_limit; ++guard) {
    const DozerTurn turn = shelf.play_turn(phase, lane);
    paid += turn.paid;
    if (turn.dropped) ++spent;
  }

  DozerMeasurement out;
  out.rtp = drops > 0 ? static_cast<double>(paid) / static_cast<double>(drops) : 0.0;
  out.paid = paid;
  out.lost = shelf.lost_total();
  out.left = shelf.count();
  out.drops = drops;
  out.accepted = spent;
  return out;
}
