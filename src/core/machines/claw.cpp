/*
 * Runs a claw machine from rules checked once at parsing. A moment in time becomes a place on the
 * bar, the place becomes a slot and a zone, and the zone sets the chance that the claw holds.
 * Dropping ties these together and is the step that changes the layout; the return figures are
 * computed from the rules without playing.
 */
#include "core/machines/claw.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/common/sweep.h"

namespace {

bool is_share(double v) {
  return v >= 0.0 && v <= 1.0;
}  // false for NaN too

}  // namespace

// ---- rules ----

DataResult<ClawRules> ClawRules::parse(const Record& record) {
  Fields f(FILE, record);
  ClawRules rules;
  rules.name = f.text("name");
  rules.prizes = f.integers_in("prizes", 0, data_files::MAX_COUNT);
  if (f.ok() && rules.prizes.empty()) f.fail("prizes", "must list at least one prize");
  for (int64_t v : rules.prizes) {
    if (v < 0) f.fail("prizes", "values must not be negative");
  }
  Fields grip = f.sub("grip");
  rules.centre_p = grip.real("centre");
  rules.edge_p = grip.real("edge");
  if (!is_share(rules.centre_p)) grip.fail("centre", "must be from 0 to 1");
  if (!is_share(rules.edge_p)) grip.fail("edge", "must be from 0 to 1");
  rules.centre_frac = f.real("centre_frac");
  if (!is_share(rules.centre_frac)) f.fail("centre_frac", "must be from 0 to 1");
  rules.speed = f.real("speed");
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  // `centre_window_ms` divides by this speed.
  if (f.ok() && !(rules.speed > 0.0 && std::isfinite(rules.speed))) {
    f.fail("speed", "must be above 0");
  }
  const auto slip = f.reals("slip");
  if (f.ok() && slip.size() != 2) f.fail("slip", "must hold two shares, low and high");
  // The two shares are indexed only once the list is known to hold exactly two.
  if (f.ok()) {
    rules.slip_lo = slip[0];
    rules.slip_hi = slip[1];
    if (!is_share(rules.slip_lo) || !is_share(rules.slip_hi) || rules.slip_lo > rules.slip_hi) {
      f.fail("slip", "must be two shares from 0 to 1, low first");
    }
  }
  rules.bets = f.integers_in("bets", 1, data_files::MAX_STAKE);
  if (f.ok() && rules.bets.empty()) f.fail("bets", "must list at least one bet");
  for (int64_t bet : rules.bets) {
    if (bet <= 0) f.fail("bets", "bets must be above 0");
  }
  return f.result(std::move(rules));
}

DataResult<ClawRules> ClawRules::load() {
  auto file = data_files::load_as(FILE, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}

const char* claw_zone_text(ClawZone zone) {
  return zone == ClawZone::centre ? "centre" : "edge";
}

Record DropResult::to_dict() const {
  Record out = Record::object();
  out["x"] = x;
  out["slot"] = slot;
  out["zone"] = claw_zone_text(zone);
  out["grip"] = grip;
  out["value"] = value;
  out["held"] = held;
  out["payout"] = payout;
  out["slip"] = slip;
  out["before"] = before;
  return out;
}

// ---- machine ----

Claw::Claw(ClawRules rules, Rng& rng)
    : _cfg(std::move(rules)), _rng(&rng), _values(_cfg.prizes), _layout(rng.shuffle(_values)) {}

double Claw::claw_x(double t) const {
  return sweep_position(t, _cfg.speed);
}

int64_t Claw::slot_at(double x) const {
  const int64_t n = slots();
  if (n == 0 || !std::isfinite(x)) return 0;
  const double cell = std::floor(x * static_cast<double>(n));
  // The right end needs the clamp: with 5 slots, x = 1 gives cell 5, which becomes slot 4. Places
  // off the bar land in the nearest end slot.
  return static_cast<int64_t>(std::clamp(cell, 0.0, static_cast<double>(n - 1)));
}

// Divides by the slot count, so it needs at least one slot. Slot 2 of 5 has its centre at 0.5.
double Claw::slot_centre(int64_t slot) const {
  return (static_cast<double>(slot) + 0.5) / static_cast<double>(slots());
}

// Distance from the slot's centre, 0 there and 1 at the slot's border. With 5 slots, x = 0.46 lies
// 2.3 cells along, 0.2 from the centre at 2.5, which gives 0.4. A place that is not finite counts
// as the border.
double Claw::offset(double x) const {
  if (!std::isfinite(x)) return 1.0;
  const double from_centre =
      x * static_cast<double>(slots()) - (static_cast<double>(slot_at(x)) + 0.5);
  return std::fabs(from_centre) / 0.5;
}

ClawZone Claw::zone(double x) const {
  return offset(x) <= _cfg.centre_frac ? ClawZone::centre : ClawZone::edge;
}

double Claw::grip(ClawZone zone) const {
  return zone == ClawZone::centre ? _cfg.centre_p : _cfg.edge_p;
}

int64_t Claw::best_slot() const {
  // max_element keeps the first of equal values: the leftmost wins a tie.
  return std::max_element(_layout.begin(), _layout.end()) - _layout.begin();
}

DropResult Claw::drop(double x, int64_t bet) {
  DropResult r;
  // Copied first, because a win reshuffles the layout and the result must show what the claw
  // dropped on.
  r.before = _layout;
  r.x = x;
  r.slot = slot_at(x);
  r.zone = zone(x);
  r.grip = grip(r.zone);
  r.value = _layout.empty() ? 0 : _layout[static_cast<size_t>(r.slot)];
  // The grip draw comes before the shuffle or the slip draw; changing that order would change what
  // a seeded generator plays.
  r.held = _rng->randf() < r.grip;
  if (r.held) {
    r.payout = r.value * bet;
    // The prize is not taken out: the same values are laid out afresh after a win, and a miss
    // leaves them where they are.
    _layout = _rng->shuffle(_layout);
  } else {
    r.slip = _cfg.slip_lo + (_cfg.slip_hi - _cfg.slip_lo) * _rng->randf();
  }
  return r;
}

// For a drop at an even chance anywhere on the bar, `centre_frac` is also the share of drops in a
// centre zone. With a mean prize of 1, a fraction of 0.4 and grips of 0.9 and 0.4, the return is
// 0.36 + 0.24 = 0.6.
double Claw::rtp_random() const {
  if (_values.empty()) return 0.0;
  const double mean =
      static_cast<double>(std::accumulate(_values.begin(), _values.end(), int64_t{0})) /
      static_cast<double>(_values.size());
  const double cf = _cfg.centre_frac;
  return mean * (cf * _cfg.centre_p + (1.0 - cf) * _cfg.edge_p);
}

// Assumes each drop hits the centre zone of the highest prize, so the edge grip plays no part.
double Claw::rtp_skilled() const {
  if (_values.empty()) return 0.0;
  return _cfg.centre_p * static_cast<double>(*std::max_element(_values.begin(), _values.end()));
}

double Claw::centre_window_ms() const {
  // The zone spans `centre_frac` of one slot, and the claw crosses the bar twice per sweep. A
  // fraction of 0.4, 5 slots and a speed of 0.5 give 0.08 of the bar at one bar a second: 80 ms
  // per pass.
  return _cfg.centre_frac / static_cast<double>(slots()) / (2.0 * _cfg.speed) * 1000.0;
}
