/*
 * Keeps input events in one bucket per coming frame; taking the front bucket moves each later one
 * a frame nearer.
 */
#include "app/InputSchedule.h"

namespace app {

bool InputSchedule::Holds(std::size_t slot, const InputEvent& event) const {
  for (std::size_t i = slot; i < slots_.size(); ++i)
    for (const auto& queued : slots_[i])
      if (queued.SameChannel(event)) return true;
  return false;
}

void InputSchedule::Add(std::size_t slot, const InputEvent& event) {
  // Resizing fills skipped frames with empty buckets: adding at slot 3 of an empty queue makes
  // four.
  if (slots_.size() <= slot) slots_.resize(slot + 1);
  slots_[slot].push_back(event);
}

std::vector<InputEvent> InputSchedule::TakeNextFrame() {
  if (slots_.empty()) return {};
  std::vector<InputEvent> next = std::move(slots_.front());
  slots_.pop_front();
  return next;
}

}  // namespace app
