#pragma once
// The tuning of the coin pusher shelf, read from dozer.json: its geometry, the
// pusher's stroke, the drop lanes, the bolt odds, the starting stock, the bets
// without a door and the measured return.
#include <cstdint>
#include <string>
#include <vector>

#include "services/data_files.h"
#include "services/record.h"

/// Every value a `Dozer` is built from. The defaults are what a shelf holds
/// before a record is applied; `parse` replaces all of them.
struct DozerRules {
  double w = 100.0;            ///< shelf width
  double d = 90.0;             ///< shelf depth: a centre past y = d goes over the front
  double r = 5.0;              ///< token radius
  int64_t k = 8;               ///< half a stroke in ticks
  double push_min = 14.0;      ///< the face's y at the back of its stroke
  double push_max = 34.0;      ///< the face's y at the front of its stroke
  double drop_y = 40.0;        ///< where a dropped token lands, unless the face is further forward
  double gutter = 6.0;         ///< width of each side gutter
  double wall_until = 60.0;    ///< side walls hold tokens up to this y
  int64_t cap = 60;            ///< the most tokens the shelf may hold
  double jitter = 1.5;         ///< largest sideways scatter of a drop around its lane
  int64_t bolt_odds = 12;      ///< one drop in this many is a bolt
  int64_t bolt_pay = 5;        ///< a bolt is worth this many times the bet
  std::vector<double> lane_x;  ///< the x of each drop lane, in lane order

  int64_t start_coins = 0;     ///< tokens a new shelf is stocked with
  int64_t start_value = 1;     ///< the value of each stocked token
  std::string name;            ///< the machine's title
  std::vector<int64_t> bets;   ///< the bets offered without a door
  double measured_rtp = -1.0;  ///< the measured return; -1 when not measured
  int64_t measured_drops = 0;  ///< the drops that return was measured over

  /// Reads and checks a dozer record. Every key is required except
  /// `measured_rtp` and `measured_drops`; a shelf that could stall for good
  /// (tokens landing out of the pusher's reach, or a cap that fits entirely
  /// in front of it) is refused, naming the key at fault.
  static DataResult<DozerRules> parse(const Record& record, const std::string& file = "dozer.json");

  /// Loads and parses dozer.json from the data folder.
  static DataResult<DozerRules> load();

  /// How many tokens fit, packed as closely as discs go, between the line the
  /// pusher's face can push to (`push_max` + `r`) and the front edge. A full
  /// shelf must hold more than this, or it can come to rest untouched.
  int64_t rest_capacity() const;
};
