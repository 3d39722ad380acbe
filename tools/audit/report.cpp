/*
 * Turns the merged tallies into verdicts and prints them. `judge` makes one `AuditLine` for each
 * chosen game, in the order of the games, and settles its interval and verdict there. `table_text`
 * and `json_text` only lay these lines out, so both outputs show the same result, and `any_failed`
 * reduces them to the one answer behind the exit code and the JSON's `passed`.
 */
#include "report.h"

#include <cmath>
#include <cstdio>

#include "core/catalog/games.h"
#include "services/record.h"

namespace {

// There is no default label, so a compiler can warn when a new verdict lacks a case.
const char* verdict_text(Verdict v) {
  switch (v) {
    case Verdict::pass:
      return "PASS";
    case Verdict::fail:
      return "FAIL";
    case Verdict::stalled:
      return "STALLED";
    case Verdict::unstated:
      break;
  }
  return "UNSTATED";
}

// The arguments pass through C varargs: strings must come as `c_str()`, and 64-bit numbers cast to
// match `%lld` or `%llu`. Text beyond 1023 characters is cut, so notes of unknown length are
// joined on outside it.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[1024];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

// Breaks a note into lines of at most `width` characters, at spaces.
std::string wrapped(const std::string& note, size_t width = 96) {
  std::string out;
  // Characters on the current output line. 0 marks a fresh line, which gets neither a break nor a
  // space before its word, so a word wider than `width` stands uncut on a line of its own.
  size_t line = 0;
  size_t start = 0;
  while (start < note.size()) {
    size_t end = note.find(' ', start);
    if (end == std::string::npos) end = note.size();
    const size_t word = end - start;
    if (line > 0 && line + 1 + word > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out.append(note, start, word);
    line += word;
    start = end + 1;
  }
  return out + "\n";
}

// Why the games with a return that the audit does not play are left out.
std::string not_audited() {
  std::string out;
  for (const GameInfo& game : Games::all()) {
    if (game.not_audited.empty()) continue;
    if (!out.empty()) out += ' ';
    out += game.not_audited;
  }
  return out;
}

}  // namespace

double z_of_confidence(double percent) {
  // erfc(z / sqrt 2) is the chance of falling more than z errors away; it
  // falls as z grows, so halve the range until it is the one asked for.
  const double outside = 1.0 - percent / 100.0;
  // The ends enclose every level `parse_options` lets through: at 0 everything lies outside, and
  // at 40 the chance is too small for a double. For 95 percent, `outside` is 0.05 and the search
  // closes in on 1.96.
  double lo = 0.0;
  double hi = 40.0;
  // More halvings than a double can resolve, so no test for convergence is needed.
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    (std::erfc(mid / std::sqrt(2.0)) > outside ? lo : hi) = mid;
  }
  return (lo + hi) / 2.0;
}

std::vector<AuditLine> judge(const std::vector<AuditGame>& games, const std::vector<bool>& chosen,
                             const std::vector<GameOutcome>& outcomes, double confidence) {
  const double z = z_of_confidence(confidence);
  std::vector<AuditLine> lines;
  for (size_t g = 0; g < games.size(); ++g) {
    // `games`, `chosen` and `outcomes` share one index. `lines` skips the games left out, so a
    // place in it is not a game's index.
    if (!chosen[g]) continue;
    const AuditGame& game = games[g];
    const ReturnTally& t = outcomes[g].tally;
    AuditLine line;
    line.name = game.name;
    line.family = game.family;
    line.stated = game.stated;
    line.measured = t.rtp();
    line.played = t.staked;
    line.standard_error = t.standard_error();
    // A copy, so that the report's standard error stays the measurement's own. On a widened line,
    // z times that printed error is therefore less than the half width.
    double se = line.standard_error;
    if (game.stated_sample > 0) {
      // The stated figure is a sample of the same process over its own
      // drops: its error is this run's, scaled by the two sample sizes, and
      // the two add as independent errors do.
      const double own =
          se * std::sqrt(static_cast<double>(t.staked) / static_cast<double>(game.stated_sample));
      // With 1,000,000 staked here and a stated sample of 4,000,000, `own` is half of `se`, and
      // the combined error is sqrt(1 + 0.25), about 1.118 times `se`.
      se = std::sqrt(se * se + own * own);
      line.widened = true;
      line.stated_sample = game.stated_sample;
    }
    line.half_width = z * se;
    if (game.note) line.note = game.note(line.played);
    // Tested first, so a stalled game fails the run even when it states no return. A negative
    // `stated` means there is none to judge.
    if (outcomes[g].stalled) {
      line.verdict = Verdict::stalled;
    } else if (game.stated < 0) {
      line.verdict = Verdict::unstated;
    } else {
      // Both ends count as inside: measured 0.948 with a half width of 0.003 passes a stated 0.951
      // or 0.945, up to rounding.
      const bool inside = game.stated >= line.low() && game.stated <= line.high();
      line.verdict = inside ? Verdict::pass : Verdict::fail;
    }
    lines.push_back(line);
  }
  return lines;
}

// Unstated lines do not count as failures, and an empty list passes.
bool any_failed(const std::vector<AuditLine>& lines) {
  for (const AuditLine& line : lines) {
    if (line.verdict == Verdict::fail || line.verdict == Verdict::stalled) return true;
  }
  return false;
}

std::string table_text(const std::vector<AuditLine>& lines, const AuditOptions& options) {
  std::string out = format("glomb-audit: %lld rounds a game, seed %llu, %g%% intervals\n\n",
                           static_cast<long long>(options.rounds),
                           static_cast<unsigned long long>(options.seed), options.confidence);
  out += format("%-12s %9s %9s %9s  %-21s %13s  %s\n", "game", "stated", "measured", "std.err",
                "interval", "played", "result");
  int inside = 0;
  int judged = 0;
  for (const AuditLine& line : lines) {
    const std::string stated = line.stated < 0 ? "none" : format("%.6f", line.stated);
    out += format("%-12s %9s %9.6f %9.6f  %.6f - %.6f  %13lld  %s%s\n", line.name.c_str(),
                  stated.c_str(), line.measured, line.standard_error, line.low(), line.high(),
                  static_cast<long long>(line.played), verdict_text(line.verdict),
                  line.widened ? " *" : "");
    // A stalled line counts as judged but not as inside, so it lowers the first figure of the
    // summary against the second.
    if (line.verdict != Verdict::unstated) ++judged;
    if (line.verdict == Verdict::pass) ++inside;
  }
  out += format("\n%d of %d stated returns lie within their %g%% interval.\n", inside, judged,
                options.confidence);
  for (const AuditLine& line : lines) {
    if (line.note.empty()) continue;
    std::string note = (line.widened ? "* " : "") + line.note;
    if (line.widened) {
      note += format(
          " The stated figure was itself measured, over %lld drops (%s.json), so the "
          "interval also allows for its error.",
          static_cast<long long>(line.stated_sample), line.family.c_str());
    }
    out += wrapped(note);
  }
  // `wrapped` turns an empty text into a blank line, hence the test.
  if (const std::string why = not_audited(); !why.empty()) out += wrapped(why);
  return out;
}

std::string json_text(const std::vector<AuditLine>& lines, const std::vector<AuditGame>& played,
                      const AuditOptions& options) {
  Record out = Record::object();
  out["rounds"] = options.rounds;
  out["seed"] = options.seed;
  out["confidence"] = options.confidence;
  Record games = Record::array();
  for (const AuditLine& line : lines) {
    Record g = Record::object();
    g["game"] = line.name;
    // An empty `Record` instead of the -1 marker, so a reader cannot take it for a return.
    g["stated"] = line.stated < 0 ? Record() : Record(line.stated);
    g["measured"] = line.measured;
    g["standard_error"] = line.standard_error;
    g["low"] = line.low();
    g["high"] = line.high();
    g["allows_stated_error"] = line.widened;
    if (line.widened) g["stated_drops"] = line.stated_sample;
    g["played"] = line.played;
    g["result"] = verdict_text(line.verdict);
    games.push_back(g);
  }
  out["games"] = games;
  // Goes over every game in `played`, chosen or not. Facts land at the top level beside the keys
  // above, where an equal key replaces the earlier value; `passed` and `not_audited` are set
  // afterwards and so win over a fact of that name.
  for (const AuditGame& game : played)
    for (const auto& [key, value] : game.facts.items()) out[key] = value;
  out["passed"] = !any_failed(lines);
  out["not_audited"] = not_audited();
  return out.dump(2) + "\n";
}
