// The text helpers every layer shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "base/text.h"

namespace {

TEST(Num, GroupsThousands) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {86400, "86,400"},
      {-100000, "-100,000"},
      {-7, "-7"},
      {1234567, "1,234,567"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [n, shown] : cases) EXPECT_EQ(text::num(n), shown) << n;
}

}  // namespace
