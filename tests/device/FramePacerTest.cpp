#include "device/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace device {
namespace {

using namespace std::chrono_literals;

const auto kPeriod = std::chrono::duration_cast<PacerClock::duration>(1s) / 60;

TEST(FramePacer, DeadlinesKeepTheirRhythmWithoutDrift) {
  const PacerClock::time_point start{};
  PacerClock::time_point deadline = start;
  // Frames that finish early or a little late keep the schedule: 60 deadlines make one second.
  for (int frame = 0; frame < 60; ++frame) {
    const auto now = deadline + (frame % 2 ? 3ms : -5ms);
    deadline = NextDeadline(deadline, now, kPeriod);
  }
  EXPECT_EQ(deadline - start, kPeriod * 60);
}

TEST(FramePacer, ALateFrameCarriesAtMostOnePeriodOfLag) {
  const PacerClock::time_point previous{};
  struct Case {
    const char* what;
    PacerClock::duration late;  // the frame's end after its own deadline (one period after the last)
    PacerClock::duration wait;  // its deadline from its end: a wait, or (negative) lag to catch up
  };
  const Case cases[] = {
      {"early: waits", -4ms, 4ms},
      {"on time", 0ms, 0ms},
      {"late by half a period: caught up over the next frames", kPeriod / 2, -kPeriod / 2},
      {"late by exactly a period", kPeriod, -kPeriod},
      {"late by a period and a millisecond: only the millisecond is lost", kPeriod + 1ms, -kPeriod},
      {"after a half-second stall: one frame of catch-up, no burst", 500ms, -kPeriod},
  };
  for (const Case& c : cases) {
    const auto now = previous + kPeriod + c.late;
    EXPECT_EQ(NextDeadline(previous, now, kPeriod) - now, c.wait) << c.what;
  }
}

// Frames of 14 ms with one of 40 ms a second: each slow frame costs only its lag beyond one
// period (40 ms less two periods), not the whole of it.
TEST(FramePacer, AnOccasionalSlowFrameCostsOnlyItsExcess) {
  const PacerClock::time_point start{};
  PacerClock::time_point now = start, deadline = start;
  for (int frame = 0; frame < 600; ++frame) {
    now += frame % 60 == 30 ? 40ms : 14ms;
    deadline = NextDeadline(deadline, now, kPeriod);
    now = std::max(now, deadline);
  }
  EXPECT_EQ(now - start, kPeriod * 600 + (40ms - 2 * kPeriod) * 10);
}

}  // namespace
}  // namespace device
