#include "platform/Device.h"

#include "platform/Engine.h"

namespace engine {

void NullDevice::PumpInput(InputFrame& frame) {
  frame.touches = tracker_.NextFrame(float(FrameSeconds()));
  frame.keysDown = std::move(keys_);
  keys_.clear();
}

void NullDevice::Present(Engine& engine) {
  // Nothing to mix or draw; the requests stay in the bus history for tests.
  engine.audio().ClearPending();
}

}  // namespace engine
