// The game in a real window: SDL2 input, an OpenGL 3.3 renderer for the screens, OpenAL sound,
// screenshots. The 3D pass goes in RenderWorld, before the screens are drawn over it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "device/WindowOptions.h"
#include "device/WorldRenderer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Device.h"
#include "platform/render/DrawList.h"

namespace device {

class AudioMixer;
enum class SpinnerSize;

// What the device draws and plays after the GUI passes; Present gathers it from the engine.
struct ScreenFrame {
  const engine::DrawList* screenElements = nullptr;  // drawn first
  const engine::DrawList* gui = nullptr;             // the repaint pass, over them
  const engine::DrawList* overlay = nullptr;         // the test advertisement page, over all
  std::optional<SpinnerSize> spinner;                // busy indicator, when it is up
  double realTime = 0;                               // seconds, turns the spinner
};

// Where the last frame's real time went on the main thread, in milliseconds, from the end of the
// frame before to the end of this one.
struct FramePhases {
  double update = 0;   // input, fixed steps, updates, routines, late updates (and the last frame's tail)
  double world = 0;    // the 3D pass handed to OpenGL
  double gui = 0;      // the screen elements and every OnGUI pass
  double screens = 0;  // the 2D quads built and handed to OpenGL, the sound mixed
  double swap = 0;     // the picture finished and shown
  double pace = 0;     // waiting for the frame's deadline
};

class WindowDevice final : public engine::Device {
 public:
  // Nothing when no display can be opened (logged).
  static std::unique_ptr<WindowDevice> Open(const WindowOptions& options);
  ~WindowDevice() override;

  bool headless() const override { return false; }
  void PumpInput(engine::InputFrame& frame) override;
  double FrameSeconds() override;
  engine::ScreenSize screenSize() const override;
  void RenderWorld(engine::FrameLoop& loop) override;
  // Draw calls of the last world pass (cameras, sky, instanced batches, particles, effects).
  int worldDrawCalls() const;
  // Everything the last world pass counted (draw calls, triangles, instances, shadows, ...).
  const WorldStats& worldStats() const;
  const FramePhases& lastFramePhases() const;
  void Present(engine::FrameLoop& loop) override;
  bool RequestScreenshot(const std::string& pngPath) override;

  // Frames per second to hold to: > 0 that rate, 0 as fast as possible, < 0 the default (vsync,
  // or 60 where the display gives none). The engine's targetFrameRate overrides it when the game sets it.
  void setTargetFrameRate(int fps);

  // The parts of a frame without an engine (benchmarks, device tests).
  void ClearToSky();
  void DrawScreens(const ScreenFrame& frame);  // BuildScreens, then SubmitScreens
  void BuildScreens(const ScreenFrame& frame);  // the frame's quads, textures uploaded
  void SubmitScreens();                         // the quads to OpenGL
  void MixAudio(std::span<const engine::AudioCommand> commands, const engine::AudioBus& bus);
  // Writes a pending screenshot, swaps, paces the frame.
  void FinishFrame();

  // Player input made up in code, delivered through SDL's event queue like the real thing.
  // Positions are framebuffer pixels, origin top-left.
  void PushMouseButton(engine::Vector2 pixels, bool down);
  void PushMouseMotion(engine::Vector2 pixels);
  void PushKey(engine::KeyCode key, bool down);

  int drawCallsLastFrame() const;
  int quadsLastFrame() const;
  AudioMixer& mixer();

 private:
  struct Impl;
  explicit WindowDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The window device as the engine's device, or nullptr when there is no display.
std::unique_ptr<engine::Device> CreateWindowDevice(const WindowOptions& options);

}  // namespace device
