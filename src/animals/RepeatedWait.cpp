#include "animals/RepeatedWait.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace animals {

double RepeatedWait::Now() { return engine::Time::timeAsDouble(); }

void RepeatedWait::Start(float seconds, float value) {
  const double now = Now();
  if (count_ > 0) {
    Window& last = windows_[std::size_t(count_ - 1)];
    if (last.value == value && last.seconds == seconds) {
      last.last = now;
      return;
    }
  }
  if (count_ == int(windows_.size())) {
    // The oldest run has the least left to do; it gives way.
    for (int i = 1; i < count_; ++i) windows_[std::size_t(i - 1)] = windows_[std::size_t(i)];
    --count_;
  }
  windows_[std::size_t(count_++)] = Window{value, seconds, now, now};
}

}  // namespace animals
