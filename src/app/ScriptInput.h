// Where the automation script's touches and keys go: the null device's touch tracker headless, or
// the window's own event queue (the mouse as finger 0), so a script drives the same input path
// as a player. Positions are pixels with the origin at the top left.
#pragma once

#include <memory>

#include "platform/Engine.h"

namespace app {

class ScriptInput {
 public:
  virtual ~ScriptInput() = default;
  // How many fingers this device can hold down at once.
  virtual int maxFingers() const = 0;
  // A mouse has no canceled touches.
  virtual bool canCancel() const = 0;
  // A window's key stays held until released; the null device only reports keys going down.
  virtual bool keysNeedRelease() const = 0;
  virtual void Down(int finger, engine::Vector2 topLeft) = 0;
  virtual void Move(int finger, engine::Vector2 topLeft) = 0;
  virtual void Up(int finger, engine::Vector2 topLeft) = 0;
  virtual void Cancel(int finger) = 0;
  virtual void KeyDown(engine::KeyCode key) = 0;
  virtual void KeyUp(engine::KeyCode key) = 0;
};

// The input path of the engine's device; nothing when the device takes no scripted input.
std::unique_ptr<ScriptInput> MakeScriptInput(engine::Engine& engine);

}  // namespace app
