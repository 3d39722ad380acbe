// glomb-audit: plays every game with a stated return through its real rule
// class, many rounds on every core, and checks that the return the game
// states (on the odds board and the machines) lies within the interval of
// what was measured.
//
//   glomb-audit [--rounds N] [--seed S] [--threads T] [--game NAME]...
//               [--confidence P] [--json]
//
// Exits 0 when every stated return is within its interval, 1 when one is
// not (or the dozer shelf stopped taking drops), 2 on a bad argument or a
// malformed data file. A seed gives the same output on any number of threads.
#include <cstdio>
#include <string>

#include "games.h"
#include "options.h"
#include "report.h"
#include "runner.h"

namespace {

// The usage names the games of the catalog's audit lines, made for the
// default run (the names are the same at every number of rounds).
std::string usage() {
  return audit_usage(audit_games(AuditOptions{}.rounds, AuditOptions{}.seed));
}

int bad_argument(const std::string& why) {
  std::fprintf(stderr, "glomb-audit: %s\n%s", why.c_str(), usage().c_str());
  return 2;
}

// Marks the games a --game name picks: a game's own name or its family.
bool pick(const std::vector<AuditGame>& games, const std::string& name, std::vector<bool>& chosen) {
  bool found = false;
  for (size_t g = 0; g < games.size(); ++g) {
    if (games[g].name == name || games[g].family == name) {
      chosen[g] = true;
      found = true;
    }
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  AuditOptions options;
  if (const auto problem = parse_options(argc, argv, options)) return bad_argument(*problem);
  if (options.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }

  const std::vector<AuditGame> games = audit_games(options.rounds, options.seed);

  std::vector<bool> chosen(games.size(), options.games.empty());
  for (const std::string& name : options.games) {
    if (!pick(games, name, chosen)) return bad_argument("--game: no game called '" + name + "'");
  }

  const std::vector<GameOutcome> outcomes =
      play_games(games, chosen, options.rounds, options.seed, options.threads);
  const std::vector<AuditLine> lines = judge(games, chosen, outcomes, options.confidence);
  const std::string text =
      options.json ? json_text(lines, games, options) : table_text(lines, options);
  std::fputs(text.c_str(), stdout);
  return any_failed(lines) ? 1 : 0;
}
