#pragma once
// A coin pusher shelf simulated for real. A pusher bar at the back moves
// forward and back; tokens dropped behind its reach are shoved forward, shove
// each other, and pay when they pass the front edge or are lost when they
// slide into a side gutter. Deterministic given the shared generator: every
// draw is made from it, in a fixed order, so a seed repeats every outcome.
#include <cstdint>
#include <vector>

#include "core/machines/dozer_rules.h"
#include "core/machines/dozer_types.h"
#include "services/record.h"
#include "services/rng.h"

class Dozer {
 public:
  /// The most settling passes per push.
  static constexpr int MAX_PASSES = 5;
  /// Two touching tokens closer than this in y count as side by side.
  static constexpr double FLAT_DY = 0.5;

  /// An empty shelf with the pusher at the back of its stroke, ready to drop.
  /// `rules` is copied; `rng` is kept by reference and must outlive the shelf.
  Dozer(const DozerRules& rules, Rng& rng);

  /// The number of tokens on the shelf.
  int64_t count() const { return static_cast<int64_t>(_xs.size()); }
  /// The number of drop lanes.
  int64_t lanes() const { return static_cast<int64_t>(_rules.lane_x.size()); }
  /// Whether a whole stroke has passed since the last drop.
  bool ready_to_drop() const { return _since_drop >= 2 * _rules.k; }
  /// Whether the shelf holds its cap of tokens.
  bool full() const { return count() >= _rules.cap; }
  /// The chance that a drop is a bolt.
  double bolt_chance() const { return 1.0 / static_cast<double>(_rules.bolt_odds); }

  /// Lays up to `n` plain tokens of `value` in centred, staggered rows just
  /// in front of the drop line; never beyond the cap.
  void stock(int64_t n, int64_t value);

  /// The shelf state: {"t": phase, "c": [[x, y, value, kind], ...]} with
  /// positions to the nearest 0.01.
  Record export_state() const;
  /// The shelf exactly as the next drop finds it, for the round's record:
  /// {"t": phase, "c": [[x, y, value, kind], ...] in token order, unrounded,
  /// "order": the back-to-front order the settling starts from}. With it
  /// and the drop's draws, the push can be played again step by step.
  Record exact_state() const;
  /// Replaces the tokens with those of a saved shelf state, up to the cap.
  /// Anything unreadable (a missing or mistyped key, a token that is not four
  /// numbers, a position that is not finite or not on the shelf, a value
  /// below 1, a kind other than 0 or 1) is dropped, and so is the last token
  /// of a full shelf that the pusher cannot reach, which could never move
  /// again. With `coin_values` given, a coin of a value not among them, or a
  /// bolt that is not `bolt_pay` times one of them, is dropped too: no stake
  /// the machine takes could have made it. Returns false when something was
  /// dropped for being damaged.
  bool import_state(const Record& state, const std::vector<int64_t>& coin_values = {});

  /// Drops a token of `bet` into `lane` and settles the shelf. Refused, with
  /// nothing drawn and nothing changed, when full, within a stroke of the
  /// last drop, for a lane that does not exist, or for a bet below 1.
  DozerDrop drop(int64_t lane, int64_t bet);

  /// Advances the pusher one tick; returns what went over the front.
  int64_t tick();

  /// One turn of a measurement: when the shelf can take a drop, waits `phase`
  /// ticks (a random wait within a stroke when negative) and drops a token of
  /// bet 1 into `lane` (a random lane when negative), ticking once more if the
  /// drop is refused; otherwise ticks once. Draws from the shelf's generator.
  DozerTurn play_turn(int64_t phase = -1, int64_t lane = -1);

  /// Reseeds `rng` with `seed`, stocks a new shelf from `rules` and plays
  /// turns until `drops` tokens of bet 1 were dropped (or the shelf stops
  /// taking them), with the phase and lane modes of `play_turn`.
  static DozerMeasurement measure(const DozerRules& rules, int64_t drops, uint64_t seed, Rng& rng,
                                  int64_t phase = -1, int64_t lane = -1);

  /// The face's y at phase `p` (0 to 2k - 1).
  double face_at(int64_t p) const;

  // ---- read by the screen ----
  const DozerRules& rules() const { return _rules; }
  const std::vector<double>& xs() const { return _xs; }
  const std::vector<double>& ys() const { return _ys; }
  const std::vector<int64_t>& vs() const { return _vs; }
  const std::vector<TokenKind>& ks() const { return _ks; }
  const std::vector<int64_t>& ids() const { return _ids; }
  /// Token indices from the back of the shelf to the front.
  const std::vector<int>& order() const { return _order; }
  double face() const { return _face; }
  int64_t phase() const { return _t; }
  int64_t since_drop() const { return _since_drop; }
  int64_t drops() const { return _drops; }
  int64_t won_total() const { return _won_total; }
  int64_t lost_total() const { return _lost_total; }
  /// The tokens that left in the last tick or drop (only with `track_events`).
  const std::vector<DozerEvent>& events() const { return _events; }
  void clear_events() { _events.clear(); }
  bool track_events() const { return _track_events; }
  void set_track_events(bool on) { _track_events = on; }

 private:
  void add_token(double x, double y, int64_t value, TokenKind kind);
  void remove_token(int i);
  void sort_order();
  void apply_walls();
  bool settle(bool force);
  bool any_in_reach() const;
  int64_t cull();

  DozerRules _rules;
  Rng& _rng;

  // Tokens in parallel lists, indexed alike: flat numbers keep a tick cheap.
  std::vector<double> _xs, _ys;
  std::vector<int64_t> _vs;
  std::vector<TokenKind> _ks;
  std::vector<int64_t> _ids;
  std::vector<int> _order;    // indices sorted by y, kept nearly sorted tick to tick
  std::vector<int> _removed;  // scratch for a cull, reused to spare allocations

  int64_t _next_id = 1;
  int64_t _t = 0;
  int64_t _since_drop = 0;
  double _face = 0.0;
  std::vector<DozerEvent> _events;
  bool _track_events = false;
  int64_t _won_total = 0;
  int64_t _lost_total = 0;
  int64_t _drops = 0;
};
