// The coin dozer as the rest of the house knows it: its return is measured
// over many simulated drops (glomb-measure) and stated in its data file.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/kept_data.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "core/machines/dozer_rules.h"
#include "games/dozer/info/dozer_audit.h"
#include "services/rng.h"

namespace {

// A drop draws whether the token is a bolt, then where across its lane it
// falls.
bool replay_drop(const Record& what, Rng& rng) {
  const DozerRules* d = kept_or_null<&DozerRules::load>();
  if (!d) return false;
  const bool bolt = rng.randf() < 1.0 / static_cast<double>(d->bolt_odds);
  const auto lane = what.at("lane").get<size_t>();
  if (lane >= d->lane_x.size()) return false;
  const double x = d->lane_x[lane] + (2.0 * rng.randf() - 1.0) * d->jitter;
  return what.at("bolt").get<bool>() == bolt && what.at("x").get<double>() == x;
}

}  // namespace

GameInfo dozer_info() {
  GameInfo game;
  game.id = "dozer";
  game.glyph = "DZ";
  game.rtp = [](Services&) { return odds_sources::stated_return("dozer", "measured_rtp"); };
  game.odds_line = [](Services&, const std::function<double()>& rtp) -> std::string {
    const double r = rtp();
    if (r < 0) return "";  // no measurement: nothing honest to print
    const Record dozer = odds_sources::read_object("dozer");
    char text[512];
    std::snprintf(text, sizeof text,
                  "Coin pusher. A real shelf sim, nothing faked: %lld drops measured a %.1f%% "
                  "return over the long run. Tokens that fall off the side are gone; a bolt pays "
                  "%lldx.",
                  static_cast<long long>(record::int_or(dozer, "measured_drops", 0)), r * 100.0,
                  static_cast<long long>(record::int_or(dozer, "bolt_pay", 0)));
    return text;
  };
  game.round_summary = [](const Record& what) {
    return "lane " + std::to_string(record::int_or(what, "lane", 0) + 1) +
           (record::bool_or(what, "bolt", false) ? round_text::DOT + "bolt" : "");
  };
  game.replay = replay_drop;
  game.audit = [](Services&, const AuditRun& run) {
    return std::vector<AuditGame>{dozer_audit::line(run)};
  };
  return game;
}
