#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (on && !enabledNotified_) {
    enabledNotified_ = true;
    OnEnable();
  } else if (!on && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
  if (!routine || destroyed_) return;
  FrameLoop& e = FrameLoop::current();
  // Runs at once up to its first wait, like a plain call.
  if (routine.Step(e.time(), e.frameCount())) routines_.push_back(std::move(routine));
}

void Component::StopAllCoroutines() {
  routines_.clear();
  ++routineGeneration_;
}

void Component::Queue(std::function<void(Component&)> call, float delaySeconds) {
  if (destroyed_) return;
  invokes_.push_back({FrameLoop::current().time() + double(std::max(0.0f, delaySeconds)), std::move(call)});
}

void Component::StepRoutines(double now, long long frame) {
  // Routines started while stepping are appended and wait for the next stage.
  const std::size_t n = routines_.size();
  const std::uint64_t generation = routineGeneration_;
  for (std::size_t i = 0; i < n; ++i) {
    // Move out: a routine may start another one, which can grow the vector.
    Routine r = std::move(routines_[i]);
    bool alive = r.Step(now, frame);
    // Stopped from inside (StopAllCoroutines, deactivation, destruction): its slot is gone with
    // the others, so it dies here; routines started after the stop are kept.
    if (destroyed_ || routineGeneration_ != generation) return;
    if (alive) routines_[i] = std::move(r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.done(); }),
                  routines_.end());
}

void Component::StepInvokes(double now) {
  for (std::size_t i = 0; i < invokes_.size();) {
    if (now >= invokes_[i].at) {
      auto call = std::move(invokes_[i].call);
      invokes_.erase(invokes_.begin() + std::ptrdiff_t(i));
      call(*this);
      if (destroyed_) return;
    } else {
      ++i;
    }
  }
}

}  // namespace engine
