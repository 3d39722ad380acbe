// Strict decimal reading: what it takes, what it refuses, at the edges of a
// double's range.
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
struct Case {
  std::string text;
  std::optional<double> value;
};

TEST(ParseDecimal, TakesPlainNumbersAndRefusesEverythingElse) {
  const Case cases[] = {
      {"5", 5.0},
      {"0", 0.0},
      {"0.25", 0.25},
      {"-1.5", -1.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"1e+2", 100.0},
      {"1000000", 1000000.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5s", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(parse_decimal(c.text), c.value);
  }
}

TEST(ParseDecimal, RefusesWhatADoubleCannotHold) {
  EXPECT_EQ(parse_decimal("1e400"), std::nullopt);
  EXPECT_EQ(parse_decimal("-1e400"), std::nullopt);
  EXPECT_EQ(parse_decimal("1.7e308"), 1.7e308);
}

TEST(ParseDecimal, ReadsOnlyItsOwnSpanOfALongerText) {
  const std::string line = "12.5xyz";
  EXPECT_EQ(parse_decimal(std::string_view(line).substr(0, 4)), 12.5);
}
}  // namespace
