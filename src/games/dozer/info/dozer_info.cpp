// The coin dozer as the rest of the house knows it: its return is measured
// over many simulated drops (glomb-measure) and stated in its data file.
#include <cstdio>

#include "core/common/game_info.h"
#include "core/common/odds_sources.h"
#include "core/common/round_text.h"
#include "games/dozer/info/dozer_audit.h"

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
  game.audit = [](Services&, const AuditRun& run) {
    return std::vector<AuditGame>{dozer_audit::line(run)};
  };
  return game;
}
