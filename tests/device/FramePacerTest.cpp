#include "device/FramePacer.h"

#include <gtest/gtest.h>

namespace device {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, DeadlinesKeepTheirRhythmWithoutDrift) {
  const PacerClock::time_point start{};
  const auto period = std::chrono::duration_cast<PacerClock::duration>(1s) / 60;
  PacerClock::time_point deadline = start;
  // Frames that finish early or a little late keep the schedule: 60 deadlines make one second.
  for (int frame = 0; frame < 60; ++frame) {
    const auto now = deadline + (frame % 2 ? 3ms : -5ms);
    deadline = NextDeadline(deadline, now, period);
  }
  EXPECT_EQ(deadline - start, period * 60);
}

TEST(FramePacer, AStallIsNotFollowedByABurstOfCatchUpFrames) {
  const auto period = std::chrono::duration_cast<PacerClock::duration>(1s) / 60;
  const PacerClock::time_point deadline{};
  const auto afterStall = deadline + 500ms;
  const auto next = NextDeadline(deadline, afterStall, period);
  EXPECT_EQ(next, afterStall);
  EXPECT_EQ(NextDeadline(next, afterStall, period), afterStall + period);
}

}  // namespace
}  // namespace device
