// The backend behind the engine: a window, renderer, mixer and input pump, or the null device.
#pragma once

#include <string>

#include "platform/core/Input.h"

namespace engine {

class FrameLoop;

struct ScreenSize {
  int width = 1024;
  int height = 768;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual bool headless() const = 0;
  // Fills this frame's input; sets quitRequested when the player closed the window.
  virtual void PumpInput(InputFrame& frame) = 0;
  // Real seconds the last frame took (the null device: exactly 1/60).
  virtual double FrameSeconds() = 0;
  virtual ScreenSize screenSize() const = 0;
  // Step 7 of the frame: cameras by depth, image effects.
  virtual void RenderWorld(FrameLoop& engine) = 0;
  // After the GUI passes: screen elements, the GUI draw list, the busy indicator; mixes audio; swaps.
  virtual void Present(FrameLoop& engine) = 0;
  // Writes the next presented frame to a PNG file; false when this device cannot (headless).
  virtual bool RequestScreenshot(const std::string& /*pngPath*/) { return false; }
};

// Headless: no window, no sound, fixed 1/60 s frames; input comes from the automation script.
class NullDevice : public Device {
 public:
  explicit NullDevice(ScreenSize size = {}) : size_(size) {}
  bool headless() const override { return true; }
  void PumpInput(InputFrame& frame) override;
  double FrameSeconds() override { return 1.0 / 60.0; }
  ScreenSize screenSize() const override { return size_; }
  void setScreenSize(ScreenSize s) { size_ = s; }
  void RenderWorld(FrameLoop&) override {}
  // Nothing to mix or draw; the sound requests stay in the bus history for tests.
  void Present(FrameLoop&) override {}

  TouchTracker& touches() { return tracker_; }
  void PressKey(KeyCode key) { keys_.push_back(key); }

 private:
  ScreenSize size_;
  TouchTracker tracker_;
  std::vector<KeyCode> keys_;
};

}  // namespace engine
