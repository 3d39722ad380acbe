#include "kit/text_wrap.h"

#include <gtest/gtest.h>

namespace {

float chars(std::string_view s) {
  return static_cast<float>(s.size());
}

TEST(WrapWords, BreaksAtWordsWithinWidth) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"the quick brown fox", 100, {"the quick brown fox"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"exactly ten", 10, {"exactly", "ten"}},
      // A word wider than the limit keeps its own line, uncut.
      {"a extraordinarily b", 5, {"a", "extraordinarily", "b"}},
      // Hard breaks always break, and keep empty lines.
      {"one\n\ntwo", 100, {"one", "", "two"}},
      // Runs of spaces inside a line are kept; at the ends and at breaks they go.
      {"  a   b  ", 100, {"a   b"}},
      {"bank 5   ·   best 9", 100, {"bank 5   ·   best 9"}},
      {"aaaa   bbbb", 6, {"aaaa", "bbbb"}},
      {"", 10, {""}},
      // No width: only hard breaks.
      {"long line here\nnext", 0, {"long line here", "next"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(c.text, c.width, chars), c.lines) << '"' << c.text << "\" at " << c.width;
  }
}

}  // namespace
