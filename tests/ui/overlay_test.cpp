// Overlays laid over one screen: the back key closes the one opened last,
// one per press, and taps do not reach the screen beneath.
#include <gtest/gtest.h>

#include "app/shell/harness.h"
#include "device/navigator.h"
#include "testing/temp_folder.h"
#include "ui/glombyard_screen.h"
#include "ui/goals_screen.h"
#include "ui/workshop_screen.h"

namespace {

HarnessOptions opening(const std::string& first) {
  HarnessOptions o;
  o.first = first;
  return o;
}

TEST(OverlayTest, BackKeyClosesTheNewestOverlayFirst) {
  TempFolder folder;
  Harness h(folder.path(), opening("GoalsScreen"));
  ASSERT_TRUE(h.ok()) << h.error();
  Node* host = h.find("OverlayHost");
  ASSERT_NE(host, nullptr);
  host->adopt(std::make_unique<WorkshopScreen>(h.app().globals()));
  host->adopt(std::make_unique<Glombyard>(h.app().globals()));
  h.advance(0.05);

  const std::vector<std::string> order = {"Glombyard", "WorkshopScreen", "GoalsScreen"};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    h.back();
    EXPECT_EQ(h.find(order[i]), nullptr);
    for (size_t j = i + 1; j < order.size(); ++j) EXPECT_NE(h.find(order[j]), nullptr);
  }
  h.back();  // nothing left to close: the host stays
  EXPECT_EQ(h.find("OverlayHost"), host);
}

TEST(OverlayTest, TapsOnTheOverlayDoNotReachTheScreenBelow) {
  TempFolder folder;
  Harness h(folder.path(), opening("Gallery"));
  ASSERT_TRUE(h.ok()) << h.error();
  Node* gallery = h.find("Gallery");
  Node* under = h.find_text("FADE TO GALLERY");
  ASSERT_NE(under, nullptr);
  gallery->adopt(std::make_unique<Glombyard>(h.app().globals()));
  h.advance(0.05);
  // The gallery's button lies under an empty stretch of the overlay.
  EXPECT_FALSE(h.tap(under));
  EXPECT_FALSE(h.nav().changing());
  EXPECT_NE(h.find("Glombyard"), nullptr);
}

}  // namespace
