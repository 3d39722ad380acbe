// glomb-measure: measures the coin pusher's long-run return by playing the
// shelf of data/dozer.json, and prints the result as one JSON object.
//
//   glomb-measure --drops N --seed S [--phase P] [--lane L]
//
// --phase waits P ticks after the shelf is ready before each drop (a random
// wait within a stroke when left out); --lane drops every token in lane L
// (counted from 0; a random lane when left out).
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/machines/dozer.h"
#include "services/rng.h"

namespace {

struct Options {
  int64_t drops = -1;
  uint64_t seed = 0;
  bool has_seed = false;
  int64_t phase = -1;
  int64_t lane = -1;
};

template <typename T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int usage(const char* why) {
  std::fprintf(
      stderr, "glomb-measure: %s\nusage: glomb-measure --drops N --seed S [--phase P] [--lane L]\n",
      why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    std::string_view value;
    if (const size_t eq = flag.find('='); eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return usage("a value is missing after the last option");
    }
    if (flag == "--drops") {
      const auto n = number<int64_t>(value);
      if (!n || *n < 1) return usage("--drops needs a whole number of 1 or more");
      options.drops = *n;
    } else if (flag == "--seed") {
      const auto s = number<uint64_t>(value);
      if (!s) return usage("--seed needs a whole number of 0 or more");
      options.seed = *s;
      options.has_seed = true;
    } else if (flag == "--phase") {
      const auto p = number<int64_t>(value);
      if (!p || *p < 0) return usage("--phase needs a whole number of 0 or more");
      options.phase = *p;
    } else if (flag == "--lane") {
      const auto l = number<int64_t>(value);
      if (!l || *l < 0) return usage("--lane needs a whole number of 0 or more");
      options.lane = *l;
    } else {
      return usage("unknown option");
    }
  }
  if (options.drops < 1) return usage("--drops is required");
  if (!options.has_seed) return usage("--seed is required");

  const DataResult<DozerRules> rules = DozerRules::load();
  if (!rules.ok()) data_files::fail(rules.error);
  if (options.phase >= 2 * rules.value->k)
    return usage("--phase must be shorter than a stroke (2k ticks)");
  if (options.lane >= static_cast<int64_t>(rules.value->lane_x.size()))
    return usage("--lane must be one of the shelf's lanes");

  Rng rng(options.seed);
  const DozerMeasurement result =
      Dozer::measure(*rules.value, options.drops, options.seed, rng, options.phase, options.lane);
  Record out = result.to_record();
  out["seed"] = options.seed;
  out["phase"] = options.phase;
  out["lane"] = options.lane;
  std::printf("%s\n", out.dump().c_str());
  return 0;
}
