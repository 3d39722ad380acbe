#pragma once
// The command line of glomb-audit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/audit_game.h"

struct AuditOptions {
  int64_t rounds = 1'000'000;
  uint64_t seed = 1;
  int threads = 1;  ///< set to the machine's cores by `parse_options`
  /// Games or families picked with --game, in the order given; empty for all.
  std::vector<std::string> games;
  double confidence = 95.0;  ///< in percent
  bool json = false;
  bool help = false;
};

/// The usage text, one line per option; the names `--game` takes are those
/// of the audit's lines `games` (`audit_games`), each family and its lines.
std::string audit_usage(const std::vector<AuditGame>& games);

/// Reads the arguments into `out`; on a problem, the message naming the
/// argument at fault (game names are checked later, against the games).
std::optional<std::string> parse_options(int argc, const char* const* argv, AuditOptions& out);
