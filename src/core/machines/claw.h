#pragma once
// The claw machine: a claw sweeps above a row of prizes at a steady speed and
// one tap drops it. Where in a prize's width it lands sets the grip chance,
// so the machine can state its return both for random and for aimed drops.
#include <cstdint>
#include <string>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"
#include "services/rng.h"

/// The claw record of claw.json, checked and typed.
struct ClawRules {
  static constexpr const char* FILE = "claw.json";

  std::string name;
  /// Prize values, one per slot; a held prize pays value x bet.
  std::vector<int64_t> prizes;
  /// Chance that a grab holds in a slot's centre zone, and in its edge zone.
  double centre_p = 0.0;
  double edge_p = 0.0;
  /// Share of each slot's width, around its centre, that is the centre zone.
  double centre_frac = 0.0;
  /// Whole sweeps (left end to right end and back) per second.
  double speed = 1.0;
  /// A failed grab lifts the prize this share of the way (uniform) before it slips.
  double slip_lo = 0.0;
  double slip_hi = 0.0;
  std::vector<int64_t> bets;

  /// Checks every key the machine uses; a problem names the file and the key.
  static DataResult<ClawRules> parse(const Record& claw);
  /// Reads and parses claw.json from the data folder.
  static DataResult<ClawRules> load();
};

/// Where in a slot the claw came down.
enum class ClawZone { centre, edge };

/// "centre" or "edge".
const char* claw_zone_text(ClawZone zone);

/// The outcome of one drop.
struct DropResult {
  double x = 0.0;
  int64_t slot = 0;
  ClawZone zone = ClawZone::edge;
  double grip = 0.0;
  int64_t value = 0;
  bool held = false;
  /// value x bet when held, else 0.
  int64_t payout = 0;
  /// When not held, the share of the lift at which the prize slipped; 0 when held.
  double slip = 0.0;
  /// The arrangement before the drop (a held grab reshuffles the prizes).
  std::vector<int64_t> before;

  /// The result as a plain record with the keys above.
  Record to_dict() const;
};

class Claw {
 public:
  /// A machine over `rules`; lays the prizes out with one shuffle from `rng`,
  /// which later drops draw from too.
  Claw(ClawRules rules, Rng& rng);

  int64_t slots() const { return static_cast<int64_t>(_values.size()); }
  /// The claw's place across the pit (0 to 1) `t` seconds after the sweep began.
  double claw_x(double t) const;
  /// The slot under `x`; x = 1 belongs to the last slot.
  int64_t slot_at(double x) const;
  /// The x of a slot's centre.
  double slot_centre(int64_t slot) const;
  /// How far `x` lies from its slot's centre: 0 at the centre, 1 at either edge.
  double offset(double x) const;
  /// "centre" when the offset is at most the centre share, else "edge".
  ClawZone zone(double x) const;
  /// The grip chance of a zone.
  double grip(ClawZone zone) const;
  /// The slot of the highest value in the current layout; the leftmost on a tie.
  int64_t best_slot() const;
  /// Drops the claw at `x` with `bet`: one hold draw, then a slip draw or a reshuffle.
  DropResult drop(double x, int64_t bet);

  /// Return per unit bet of a drop at a random moment.
  double rtp_random() const;
  /// Return per unit bet of a drop always in the centre zone of the best prize.
  double rtp_skilled() const;
  /// Milliseconds the claw spends over one slot's centre zone on each pass.
  double centre_window_ms() const;

  const ClawRules& cfg() const { return _cfg; }
  const std::vector<int64_t>& values() const { return _values; }
  /// The current arrangement, slot by slot from the left.
  const std::vector<int64_t>& layout() const { return _layout; }
  double centre_p() const { return _cfg.centre_p; }
  double edge_p() const { return _cfg.edge_p; }
  double centre_frac() const { return _cfg.centre_frac; }
  double speed() const { return _cfg.speed; }

 private:
  ClawRules _cfg;
  Rng* _rng;
  std::vector<int64_t> _values;
  std::vector<int64_t> _layout;
};
