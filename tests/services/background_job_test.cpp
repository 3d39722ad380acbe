#include "services/background_job.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// A job that runs until the test lets it finish, so that what is asked while
// it runs is asked while it runs, whatever the machine's speed.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::promise<void> entered;
};

}  // namespace

TEST(BackgroundJob, AResultIsTakenByItsTicketOnceDoneAndNeverForAnotherTicket) {
  BackgroundJob<int> job;
  Gate gate;
  std::future<void> entered = gate.entered.get_future();
  job.start(1, [&gate] {
    gate.entered.set_value();
    gate.opened.wait();
    return 7;
  });
  entered.wait();
  EXPECT_EQ(job.take(1), std::nullopt) << "still running";
  gate.open.set_value();
  EXPECT_EQ(job.wait(1), 7);
  EXPECT_EQ(job.take(1), 7) << "kept until another job is handed over";
  EXPECT_EQ(job.take(2), std::nullopt);
  EXPECT_EQ(job.wait(2), std::nullopt) << "no wait for a ticket never handed over";
}

TEST(BackgroundJob, AJobReplacedWhileItRunsNeverDeliversItsResult) {
  BackgroundJob<int> job;
  Gate first;
  std::future<void> entered = first.entered.get_future();
  job.start(1, [&first] {
    first.entered.set_value();
    first.opened.wait();
    return 1;
  });
  entered.wait();
  // The round moved on while the first values were being worked out; a
  // third step replaces the second before it even starts.
  job.start(2, [] { return 2; });
  job.start(3, [] { return 3; });
  EXPECT_EQ(job.wait(1), std::nullopt);
  first.open.set_value();
  EXPECT_EQ(job.wait(3), 3);
  EXPECT_EQ(job.take(1), std::nullopt);
  EXPECT_EQ(job.take(2), std::nullopt);
}

TEST(BackgroundJob, WithWaitEachJobIsDoneWhenItIsHandedOver) {
  BackgroundJob<int> job(BackgroundJob<int>::Wait::yes);
  for (int ticket = 1; ticket <= 3; ++ticket) {
    job.start(static_cast<uint64_t>(ticket), [ticket] { return ticket * 10; });
    EXPECT_EQ(job.take(static_cast<uint64_t>(ticket)), ticket * 10);
  }
}
