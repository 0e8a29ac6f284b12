/*
 * Hands the frame its touches and the queued keys, leaving the key queue empty.
 */
#include "platform/core/Device.h"

#include "platform/core/FrameLoop.h"

namespace engine {

void NullDevice::PumpInput(InputFrame& frame) {
  frame.touches = tracker_.NextFrame(float(FrameSeconds()));
  frame.keysDown = std::move(keys_);
  keys_.clear();
}

}  // namespace engine
