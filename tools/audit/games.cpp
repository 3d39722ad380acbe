#include "games.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/catalog/games.h"
#include "core/progression/odds.h"
#include "services/services.h"

std::vector<AuditGame> audit_games(int64_t rounds, uint64_t seed) {
  // The odds board's figures come through the services; a user folder of
  // the process's own keeps runs side by side apart.
  const auto user = std::filesystem::temp_directory_path() /
                    ("glomb-audit-" + std::to_string(static_cast<long long>(::getpid())));
  std::vector<AuditGame> lines;
  {
    Services services(user, {});
    for (const GameInfo& game : Games::all()) {
      if (!game.audit) continue;
      const AuditRun run{rounds, seed, Odds::rtp(services, game.id)};
      for (AuditGame& line : game.audit(services, run)) lines.push_back(std::move(line));
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(user, ignored);
  return lines;
}
