#pragma once
// Judges each game's stated return against what was measured, and prints
// the verdicts as a table or as one JSON object.
#include <string>
#include <vector>

#include "games.h"
#include "options.h"
#include "runner.h"

enum class Verdict { pass, fail, stalled, unstated };

/// One line of the report.
struct AuditLine {
  std::string name;
  std::string family;
  double stated = -1.0;
  double measured = 0.0;
  int64_t played = 0;  ///< rounds played (dozer: drops counted), each staking 1
  double standard_error = 0.0;
  /// Half the width of the interval the stated figure is held to: the
  /// measurement's own, widened by the stated figure's error when it was
  /// itself measured.
  double half_width = 0.0;
  bool widened = false;
  /// The drops the stated figure was measured over (0 when computed exactly).
  int64_t stated_sample = 0;
  Verdict verdict = Verdict::fail;
  /// The note under the table on how the line was played ("" for none).
  std::string note;

  double low() const { return measured - half_width; }
  double high() const { return measured + half_width; }
};

/// The two-sided normal quantile of a confidence in percent (95 -> 1.96).
double z_of_confidence(double percent);

/// One line per game played.
std::vector<AuditLine> judge(const std::vector<AuditGame>& games, const std::vector<bool>& chosen,
                             const std::vector<GameOutcome>& outcomes, double confidence);

/// Whether any line fails (a stated figure outside its interval, or a stalled shelf).
bool any_failed(const std::vector<AuditLine>& lines);

/// The readable table, with its notes.
std::string table_text(const std::vector<AuditLine>& lines, const AuditOptions& options);
/// The same as one JSON object, with the facts of every line of `played` on
/// how it is played.
std::string json_text(const std::vector<AuditLine>& lines, const std::vector<AuditGame>& played,
                      const AuditOptions& options);
