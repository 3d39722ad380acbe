#include "services/rng.h"

#include <gtest/gtest.h>

#include <set>

TEST(Rng, ShuffleReturnsACopyAndLeavesTheListAlone) {
  Rng rng(7);
  const std::vector<int> list = {1, 2, 3};
  const auto shuffled = rng.shuffle(list);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), (std::multiset<int>{1, 2, 3}));
}

TEST(Rng, SeedRepeatsTheSameSequence) {
  Rng rng;
  auto run = [&] {
    rng.seed(1);
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<double>(rng.randi_range(0, 100)));
    out.push_back(rng.randf());
    for (int v : rng.shuffle(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) out.push_back(v);
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(Rng, RandiRangeCoversBothEndsAndNothingOutside) {
  Rng rng(3);
  std::set<int64_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(rng.randi_range(1, 6));
  EXPECT_EQ(seen, (std::set<int64_t>{1, 2, 3, 4, 5, 6}));
}

TEST(Rng, RandfStaysInTheUnitInterval) {
  Rng rng(11);
  for (int i = 0; i < 10000; ++i) {
    const double x = rng.randf();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(Rng, ShortListsDrawNothing) {
  Rng a(5), b(5);
  EXPECT_TRUE(a.shuffle(std::vector<int>{}).empty());
  EXPECT_EQ(a.shuffle(std::vector<int>{9}), std::vector<int>{9});
  EXPECT_EQ(a.next(), b.next());  // no draws were made by either shuffle
}
