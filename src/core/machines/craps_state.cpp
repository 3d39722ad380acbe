#include "core/machines/craps_state.h"

#include "core/common/stake_limit.h"

namespace {

bool read_whole(const Record& saved, const char* key, int64_t& out) {
  auto it = saved.find(key);
  if (it == saved.end() || !record::is_whole(*it)) return false;
  out = record::as_whole(*it);
  return true;
}

// The dice are only shown, never paid on: a damaged pair is dropped, not fatal.
std::array<int64_t, 2> read_dice(const Record& saved) {
  auto it = saved.find("dice");
  if (it == saved.end() || !it->is_array() || it->size() != 2) return {0, 0};
  if (!record::is_whole((*it)[0]) || !record::is_whole((*it)[1])) return {0, 0};
  const std::array<int64_t, 2> dice{record::as_whole((*it)[0]), record::as_whole((*it)[1])};
  const bool blank = dice[0] == 0 && dice[1] == 0;
  const bool faces = dice[0] >= 1 && dice[0] <= 6 && dice[1] >= 1 && dice[1] <= 6;
  return blank || faces ? dice : std::array<int64_t, 2>{0, 0};
}

}  // namespace

Record CrapsState::to_dict() const {
  Record out = Record::object();
  out["phase"] = phase == CrapsPhase::comeout ? "comeout" : "point";
  out["point"] = point;
  out["pass"] = pass;
  out["dice"] = Record::array({dice[0], dice[1]});
  return out;
}

std::optional<CrapsState> CrapsState::from_dict(const Record& saved) {
  if (!saved.is_object()) return std::nullopt;
  const std::string phase = record::text_or(saved, "phase", "");
  CrapsState state;
  state.dice = read_dice(saved);
  if (phase == "comeout") {
    // Nothing rides in the come-out phase: the next roll places the stake, so
    // a stray point or stake is dropped rather than trusted.
    return state;
  }
  if (phase != "point") return std::nullopt;
  state.phase = CrapsPhase::point;
  if (!read_whole(saved, "point", state.point) || state.point < 2 || state.point > 12) {
    return std::nullopt;
  }
  if (!read_whole(saved, "pass", state.pass) || state.pass < 0 || state.pass > MOST_SAVED_GLOMB) {
    return std::nullopt;
  }
  return state;
}
