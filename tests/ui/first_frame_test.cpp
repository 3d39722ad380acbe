// A screen is laid out whole on its first frame: with effects off nothing
// animates, so the loop goes to sleep right after that frame, and whatever
// it showed stays on the glass until the next input. Every registered screen
// must show on its first frame exactly what a second frame shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/shell/harness.h"
#include "kit/node.h"
#include "testing/temp_folder.h"

namespace {

// Every visible node's place in window units, one line each.
void describe(const Node& n, std::ostringstream& out) {
  if (!n.visible) return;
  const Rect r = n.global_rect();
  out << n.name << ' ' << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h << '\n';
  for (const auto& c : n.children()) describe(*c, out);
}

std::string layout_of(Harness& h) {
  std::ostringstream out;
  describe(h.tree().root(), out);
  return out.str();
}

TEST(FirstFrame, EveryScreenIsLaidOutWholeOnItsFirstFrame) {
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  h.services().settings.set_value("effects", false);
  for (const std::string& scene : h.app().registry().names()) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(h.open(scene));
    const std::string first = layout_of(h);
    h.advance(Harness::FRAME_SECS);
    EXPECT_EQ(first, layout_of(h)) << "the second frame moved something";
  }
}

}  // namespace
