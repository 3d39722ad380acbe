// The save's writes run on a writer thread: the document changes at once,
// its write never blocks the caller, the writes land in order, a queued one
// gives way to a newer one, and nothing handed over is lost at the end.
#include <gtest/gtest.h>

#include "services/save.h"
#include "testing/disk_gate.h"
#include "testing/temp_folder.h"

namespace {

class SaveWriterTest : public ::testing::Test {
 protected:
  // Declared before the store: the writer may still be in a sync at the end.
  DiskGate gate;
  TempFolder folder;
  Save save{folder / "save.json"};

  void SetUp() override {
    save.read();
    save.set_sync(gate.sync());
  }
  void TearDown() override { gate.open(); }

  void write_glomb(int64_t n) {
    save.data["glomb"] = n;
    save.write();
  }
};

TEST_F(SaveWriterTest, AWriteReturnsAtOnceAndLandsOnceTheDiskLetsIt) {
  gate.shut();
  write_glomb(7);  // would never return if the write waited on the disk
  ASSERT_TRUE(gate.wait_for_a_held_sync());
  EXPECT_EQ(save.version(), 1);
  EXPECT_FALSE(save.landed(1));
  EXPECT_FALSE(folder.exists("save.json"));
  EXPECT_EQ(save.data["glomb"], 7) << "the document itself changes at once";

  gate.open();
  save.finish();
  EXPECT_TRUE(save.landed(1));
  EXPECT_EQ(save.writes(), 1);
  EXPECT_EQ(folder.json("save.json")["glomb"], 7);
}

TEST_F(SaveWriterTest, QueuedVersionsGiveWayToTheNewestAndLandWithIt) {
  gate.shut();
  write_glomb(1);
  ASSERT_TRUE(gate.wait_for_a_held_sync());  // version 1 is being written
  for (int64_t n = 2; n <= 5; ++n) write_glomb(n);
  EXPECT_FALSE(save.landed(2));
  gate.open();
  save.finish();
  EXPECT_EQ(save.writes(), 2) << "1, then only the newest of 2 to 5";
  for (int64_t v = 1; v <= 5; ++v) EXPECT_TRUE(save.landed(v)) << v;
  EXPECT_EQ(folder.json("save.json")["glomb"], 5);
  EXPECT_FALSE(folder.exists("save.json.tmp"));
}

TEST_F(SaveWriterTest, AStoreThatEndsFinishesEveryWriteHandedOver) {
  TempFolder other;
  {
    Save ending(other / "save.json");
    ending.read();
    ending.set_sync(gate.sync());
    gate.shut();
    ending.data["glomb"] = 1;
    ending.write();
    ASSERT_TRUE(gate.wait_for_a_held_sync());
    ending.data["glomb"] = 2;
    ending.write();  // queued behind the held one
    gate.open();
  }  // quitting: the store's end waits for both
  EXPECT_EQ(other.json("save.json")["glomb"], 2);
}

}  // namespace
