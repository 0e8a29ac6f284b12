// Holds the frame loop to a target frame rate and measures how long each frame really took.
#pragma once

#include <chrono>

namespace device {

using PacerClock = std::chrono::steady_clock;

// The next frame's deadline: one period after the last, but never in the past by more than one
// period, so a stall (a scene load, a dragged window) is followed by one catch-up frame at most,
// and a frame late by a little more than a period loses only the excess, not the whole lag.
PacerClock::time_point NextDeadline(PacerClock::time_point previous, PacerClock::time_point now,
                                    PacerClock::duration period);

class FramePacer {
 public:
  FramePacer();
  // fps <= 0: no waiting (vsync or nothing paces the loop).
  void setTargetFrameRate(int fps);
  int targetFrameRate() const { return fps_; }
  // Ends a frame: waits for its deadline, then returns the real seconds since the previous end.
  double EndFrame();
  double lastFrameSeconds() const { return last_; }

 private:
  int fps_ = 0;
  PacerClock::time_point deadline_;
  PacerClock::time_point previousEnd_;
  double last_ = 1.0 / 60.0;
};

}  // namespace device
