// The table on a disk that takes its time: the frames never wait for a write,
// and each step (the deal, the result) is shown only once its write is on
// disk, so a kill at the moment of any reveal cannot take the round back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "blackjack_table.h"
#include "testing/disk_gate.h"

using bjtest::Table;

namespace {

// Frames until `shown` holds, giving the writer thread real time between
// them; false when it never does.
bool frames_until(Table& t, const std::function<bool()>& shown) {
  for (int i = 0; i < 3000; ++i) {
    if (shown()) return true;
    t.h->advance(Harness::FRAME_SECS);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return shown();
}

TEST(BlackjackDisk, EachStepShowsOnlyOnceItsWriteHasLanded) {
  DiskGate gate;  // outlives the table, whose writes may still be at the gate
  Table t;
  t.effects(false);
  t.open();
  t.s().save.set_wait(Save::Wait::no);
  t.s().save.set_sync(gate.sync());
  const uint64_t seed = bjtest::seed_where(10, [](const Blackjack& bj) {
    if (bj.state() != BlackjackState::player) return false;
    Blackjack copy = bj;
    copy.act(BlackjackAction::stand);
    return copy.payout() > copy.staked();
  });

  // The deal, with the disk held: frames go on, the table does not change.
  gate.shut();
  t.deal(seed, 10);
  const int64_t dealt = t.s().save.version();
  ASSERT_TRUE(gate.wait_for_a_held_sync());
  t.h->advance(1.0);  // a second of frames while the write is stuck
  EXPECT_EQ(t.h->find("Hand0"), nullptr) << "the cards wait for their write";
  ASSERT_NE(t.button("DEAL  10"), nullptr);
  EXPECT_FALSE(t.button("DEAL  10")->takes_taps()) << "what still shows takes no taps";
  // A finger's tap there, straight in (the harness's own would wait for the write).
  const Vec2 at = t.button("DEAL  10")->global_rect().center();
  t.h->tree().push_input({InputEvent::Kind::press, at});
  t.h->tree().push_input({InputEvent::Kind::release, at});
  t.h->advance(Harness::FRAME_SECS);
  EXPECT_EQ(t.s().save.version(), dealt) << "a tap on what still shows buys nothing";

  gate.open();
  ASSERT_TRUE(frames_until(t, [&] { return t.h->find("Hand0") != nullptr; }));
  // At the first frame that shows the cards, the disk already holds them.
  Record disk = t.folder.json("save.json");
  EXPECT_EQ(disk["glomb"], 990);
  EXPECT_EQ(disk["in_play"]["game"], "blackjack");

  // The result, likewise.
  gate.shut();
  ASSERT_TRUE(t.tap("STAND"));
  ASSERT_TRUE(gate.wait_for_a_held_sync());
  t.h->advance(1.0);
  EXPECT_EQ(t.text("Message"), "") << "the result waits for its write";
  EXPECT_EQ(t.h->find_text("NEXT HAND"), nullptr);
  gate.open();
  ASSERT_TRUE(frames_until(t, [&] { return t.h->find_text("NEXT HAND") != nullptr; }));
  disk = t.folder.json("save.json");
  EXPECT_TRUE(disk["in_play"].is_null());
  EXPECT_EQ(disk["ledger"]["blackjack"]["hands"], 1);
  EXPECT_EQ(disk["glomb"], t.s().bank.glomb());
  EXPECT_EQ(t.text("Message").substr(0, 5), "WON +");
}

}  // namespace
