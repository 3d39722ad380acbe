#include "report.h"

#include <cmath>
#include <cstdio>

#include "services/record.h"

namespace {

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

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[1024];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

// Breaks a note into lines of at most `width` characters, at spaces.
std::string wrapped(const std::string& note, size_t width = 96) {
  std::string out;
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

const char* const NOT_AUDITED =
    "Blackjack is not audited here: its return depends on the player's choices, and "
    "glomb-blackjack-sim measures it for the basic strategy (data/README.md).";

}  // namespace

double z_of_confidence(double percent) {
  // erfc(z / sqrt 2) is the chance of falling more than z errors away; it
  // falls as z grows, so halve the range until it is the one asked for.
  const double outside = 1.0 - percent / 100.0;
  double lo = 0.0;
  double hi = 40.0;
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
    if (!chosen[g]) continue;
    const AuditGame& game = games[g];
    const ReturnTally& t = outcomes[g].tally;
    AuditLine line;
    line.name = game.name;
    line.stated = game.stated;
    line.measured = t.rtp();
    line.played = t.staked;
    line.standard_error = t.standard_error();
    double se = line.standard_error;
    if (game.stated_sample > 0) {
      // The stated figure is a sample of the same process over its own
      // drops: its error is this run's, scaled by the two sample sizes, and
      // the two add as independent errors do.
      const double own =
          se * std::sqrt(static_cast<double>(t.staked) / static_cast<double>(game.stated_sample));
      se = std::sqrt(se * se + own * own);
      line.widened = true;
      line.stated_sample = game.stated_sample;
    }
    line.half_width = z * se;
    if (outcomes[g].stalled) {
      line.verdict = Verdict::stalled;
    } else if (game.stated < 0) {
      line.verdict = Verdict::unstated;
    } else {
      const bool inside = game.stated >= line.low() && game.stated <= line.high();
      line.verdict = inside ? Verdict::pass : Verdict::fail;
    }
    lines.push_back(line);
  }
  return lines;
}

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
  const AuditLine* dozer = nullptr;
  for (const AuditLine& line : lines) {
    const std::string stated = line.stated < 0 ? "none" : format("%.6f", line.stated);
    out += format("%-12s %9s %9.6f %9.6f  %.6f - %.6f  %13lld  %s%s\n", line.name.c_str(),
                  stated.c_str(), line.measured, line.standard_error, line.low(), line.high(),
                  static_cast<long long>(line.played), verdict_text(line.verdict),
                  line.widened ? " *" : "");
    if (line.verdict != Verdict::unstated) ++judged;
    if (line.verdict == Verdict::pass) ++inside;
    if (line.name == "dozer") dozer = &line;
  }
  out += format("\n%d of %d stated returns lie within their %g%% interval.\n", inside, judged,
                options.confidence);
  if (dozer) {
    std::string note = format(
        "%sdozer: %lld drops counted, from one shelf played in for %lld drops first, in "
        "chunks of %lld that each play on from it with their own generator; batches of %lld "
        "drops are the samples of the interval.",
        dozer->widened ? "* " : "", static_cast<long long>(dozer->played),
        static_cast<long long>(dozer_audit::WARMUP),
        static_cast<long long>(dozer_audit::chunk(options.rounds)),
        static_cast<long long>(dozer_audit::batch(options.rounds)));
    if (dozer->widened) {
      note += format(
          " The stated figure was itself measured, over %lld drops (dozer.json), so the "
          "interval also allows for its error.",
          static_cast<long long>(dozer->stated_sample));
    }
    out += wrapped(note);
  }
  out += wrapped(NOT_AUDITED);
  return out;
}

std::string json_text(const std::vector<AuditLine>& lines, const AuditOptions& options) {
  Record out = Record::object();
  out["rounds"] = options.rounds;
  out["seed"] = options.seed;
  out["confidence"] = options.confidence;
  Record games = Record::array();
  for (const AuditLine& line : lines) {
    Record g = Record::object();
    g["game"] = line.name;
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
  out["dozer_warmup_drops"] = dozer_audit::WARMUP;
  out["dozer_batch_drops"] = dozer_audit::batch(options.rounds);
  out["passed"] = !any_failed(lines);
  out["not_audited"] = NOT_AUDITED;
  return out.dump(2) + "\n";
}
