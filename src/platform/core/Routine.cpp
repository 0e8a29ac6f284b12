/*
 * Decides when a suspended coroutine may go on: awaiting stores a deadline in the promise, and
 * Step compares it with the time and frame it is given.
 */
#include "platform/core/Routine.h"

#include "platform/core/FrameLoop.h"

namespace engine {

bool Routine::Step(double now, long long frame) {
  if (!handle_ || handle_.done()) return false;
  auto& p = handle_.promise();
  bool ready = p.wait == promise_type::Wait::None ||
               (p.wait == promise_type::Wait::Seconds && now >= p.resumeAt) ||
               (p.wait == promise_type::Wait::Frame && frame >= p.resumeFrame);
  if (ready) {
    // Cleared before resuming, since the coroutine may reach its next co_await inside resume() and
    // store a new wait here.
    p.wait = promise_type::Wait::None;
    handle_.resume();
  }
  return !handle_.done();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  FrameLoop& e = FrameLoop::current();
  p.wait = Routine::promise_type::Wait::Seconds;
  p.resumeAt = e.time() + double(seconds);
  // A wait never ends within the frame that started it.
  if (seconds <= 0) {
    // At frame 10 a zero wait resumes at frame 11.
    p.wait = Routine::promise_type::Wait::Frame;
    p.resumeFrame = e.frameCount() + 1;
  }
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.resumeFrame = FrameLoop::current().frameCount() + 1;
}

}  // namespace engine
