/*
 * Paces a loop by moving a deadline on by one period per frame and waiting for it, so small timing
 * errors do not add up. The measured frame time runs from one end to the next, waiting included.
 */
#include "device/FramePacer.h"

#include <algorithm>
#include <thread>

namespace device {

PacerClock::time_point NextDeadline(PacerClock::time_point previous, PacerClock::time_point now,
                                    PacerClock::duration period) {
  // With a 10 ms period, a deadline of 100 and now at 135, this gives 125: already past, so no
  // wait.
  return std::max(previous + period, now - period);
}

FramePacer::FramePacer() : deadline_(PacerClock::now()), previousEnd_(deadline_) {}

void FramePacer::setTargetFrameRate(int fps) {
  if (fps == fps_) return;
  fps_ = fps;
  // The new rate starts from now, not from the old rate's schedule.
  deadline_ = PacerClock::now();
}

double FramePacer::EndFrame() {
  if (fps_ > 0) {
    const auto period = std::chrono::duration_cast<PacerClock::duration>(std::chrono::duration<double>(1.0 / fps_));
    deadline_ = NextDeadline(deadline_, PacerClock::now(), period);
    // Sleep most of the way, then yield: sleeps overshoot by up to a millisecond or so.
    const auto early = deadline_ - std::chrono::milliseconds(2);
    if (PacerClock::now() < early) std::this_thread::sleep_until(early);
    while (PacerClock::now() < deadline_) std::this_thread::yield();
  }
  const PacerClock::time_point now = PacerClock::now();
  last_ = std::chrono::duration<double>(now - previousEnd_).count();
  previousEnd_ = now;
  return last_;
}

}  // namespace device
