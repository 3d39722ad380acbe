#pragma once
// One lockbox of the free timing game: a needle sweeps a bar, a tap inside
// the target zone is a hit, enough hits open the box, a miss seals it. The
// caller measures time since the box started and passes it to every call.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"
#include "services/rng.h"

/// One tier of salvage.json.
struct SalvageTier {
  std::string name;
  /// Hits that open the box.
  int64_t clicks = 1;
  /// Glomb paid when the box opens.
  int64_t pays = 0;
  /// Full sweeps (left end to right end and back) per second at the start.
  double speed = 1.0;
  /// Added to the speed after each hit that does not open the box.
  double speed_step = 0.0;
  /// Width of the target zone as a fraction of the bar.
  double zone = 0.5;
};

/// The tiers of salvage.json, checked and typed, in the order they are listed.
struct SalvageRules {
  static constexpr const char* FILE = "salvage.json";

  std::vector<SalvageTier> tiers;

  /// Checks every key of every tier; a problem names the file and the key.
  static DataResult<SalvageRules> parse(const Record& rules);
  /// Reads and parses salvage.json from the data folder.
  static DataResult<SalvageRules> load();
};

/// What a tap did.
enum class SalvageTap { hit, open, miss, forgiven, sealed };

/// "hit", "open", "miss", "forgiven" or "sealed".
const char* salvage_tap_text(SalvageTap tap);

class Salvage {
 public:
  /// A running box of `tier`; rolls the first zone with `rng`, which later hits draw from too.
  Salvage(SalvageTier tier, Rng& rng);

  /// The needle's place on the bar (0 to 1) `t` seconds after the start.
  double needle(double t) const;
  /// Seconds after the start at which the needle, at the current speed, first
  /// reaches `pos` (held between 0 and 1) on its way right.
  double time_for(double pos) const;
  /// The outcome of a tap `t` seconds after the start; a finished box answers
  /// "sealed" or "open" again and changes nothing.
  SalvageTap click(double t);

  const SalvageTier& tier() const { return _tier; }
  double speed() const { return _speed; }
  /// The target zone (start, end) on the bar; both ends count as inside.
  std::pair<double, double> zone() const { return _zone; }
  int64_t clicks() const { return _clicks; }
  /// 0 until the box opens, then the tier's payout.
  int64_t payout() const { return _payout; }
  /// Misses that will still be forgiven.
  int64_t picks() const { return _picks; }
  /// Sets how many misses are forgiven (a lockpick gives 1); never below 0.
  void set_picks(int64_t picks) { _picks = picks > 0 ? picks : 0; }
  bool sealed() const { return _sealed; }
  bool opened() const { return _opened; }

 private:
  void _roll_zone();

  SalvageTier _tier;
  Rng* _rng;
  double _speed;
  std::pair<double, double> _zone{0.0, 0.0};
  int64_t _clicks = 0;
  int64_t _payout = 0;
  int64_t _picks = 0;
  bool _sealed = false;
  bool _opened = false;
};
