/*
 * Gives an automation script one way to send touches and keys, whatever device the engine runs on.
 * MakeScriptInput chooses the adapter by the device's actual type. An adapter keeps only a
 * reference to that device, so the device must outlive it. Positions come in from the top left;
 * the headless adapter flips them, the window adapter passes them on unchanged.
 */
#include "app/ScriptInput.h"

#include "device/WindowDevice.h"

namespace app {

namespace {

// Headless: straight into the touch tracker, which wants the origin at the bottom left.
class NullDeviceInput final : public ScriptInput {
 public:
  explicit NullDeviceInput(engine::NullDevice& device) : device_(device) {}
  // Matches the script parser, which accepts touch IDs 0 to 31.
  int maxFingers() const override { return 32; }
  bool canCancel() const override { return true; }
  bool keysNeedRelease() const override { return false; }
  void Down(int finger, engine::Vector2 p) override { device_.touches().Down(finger, FromTop(p)); }
  void Move(int finger, engine::Vector2 p) override { device_.touches().Move(finger, FromTop(p)); }
  void Up(int finger, engine::Vector2 p) override { device_.touches().Up(finger, FromTop(p)); }
  void Cancel(int finger) override { device_.touches().Cancel(finger); }
  void KeyDown(engine::KeyCode key) override { device_.PressKey(key); }
  // Nothing to do, in step with keysNeedRelease() being false.
  void KeyUp(engine::KeyCode) override {}

 private:
  // Only y changes: on a screen 768 high, y = 100 becomes 668.
  engine::Vector2 FromTop(engine::Vector2 p) const { return {p.x, float(device_.screenSize().height) - p.y}; }
  engine::NullDevice& device_;
};

// In the window: SDL events, as if the player used the mouse and keyboard.
class WindowInput final : public ScriptInput {
 public:
  explicit WindowInput(device::WindowDevice& window) : window_(window) {}
  int maxFingers() const override { return 1; }
  bool canCancel() const override { return false; }
  bool keysNeedRelease() const override { return true; }
  // The finger number is dropped: a second finger would work the same mouse button, hence a
  // maxFingers() of 1.
  void Down(int, engine::Vector2 p) override { window_.PushMouseButton(p, true); }
  void Move(int, engine::Vector2 p) override { window_.PushMouseMotion(p); }
  void Up(int, engine::Vector2 p) override { window_.PushMouseButton(p, false); }
  void Cancel(int) override {}
  void KeyDown(engine::KeyCode key) override { window_.PushKey(key, true); }
  void KeyUp(engine::KeyCode key) override { window_.PushKey(key, false); }

 private:
  device::WindowDevice& window_;
};

}  // namespace

std::unique_ptr<ScriptInput> MakeScriptInput(engine::Engine& engine) {
  if (auto* null = dynamic_cast<engine::NullDevice*>(&engine.device())) return std::make_unique<NullDeviceInput>(*null);
  if (auto* window = dynamic_cast<device::WindowDevice*>(&engine.device())) return std::make_unique<WindowInput>(*window);
  return nullptr;
}

}  // namespace app
