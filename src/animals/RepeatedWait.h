// A timed routine that an animal starts again on every frame of a pause or an alert: each copy
// waits its seconds of scaled time and then sets the same value, so the first copy acts `seconds`
// after the first start and the copies keep setting the value until `seconds` after the last start.
// One window per run of starts stands for all of them, so a long pause costs nothing per frame.
// The owner resumes it once per frame after the frame's routines (its LateUpdate) and clears it
// when its object is switched off, as the engine does with routines.
#pragma once

#include <array>

namespace animals {

class RepeatedWait {
 public:
  // Starts one more copy now: `seconds` from now it sets `value`.
  void Start(float seconds, float value = 1);
  // Calls apply(value) for every run of copies whose time has come; drops runs that are over.
  template <class Apply>
  void Resume(Apply&& apply) {
    const double now = Now();
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      Window& w = windows_[std::size_t(i)];
      if (now >= w.first + w.seconds) apply(w.value);
      if (now < w.last + w.seconds) windows_[std::size_t(kept++)] = w;
    }
    count_ = kept;
  }
  void Clear() { count_ = 0; }
  bool pending() const { return count_ > 0; }

 private:
  struct Window {
    float value = 0;
    float seconds = 0;
    double first = 0, last = 0;  // scaled time of the first and the latest start
  };
  static double Now();
  std::array<Window, 8> windows_{};
  int count_ = 0;
};

}  // namespace animals
