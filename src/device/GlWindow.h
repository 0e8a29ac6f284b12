// The SDL window with its OpenGL 3.3 core context.
#pragma once

#include <SDL.h>

#include <memory>

#include "device/InputPump.h"
#include "device/WindowOptions.h"

namespace device {

class GlWindow {
 public:
  // Nothing (and one log line saying why) when there is no display or no GL 3.3 core context.
  static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // Window size in points and framebuffer size in pixels, read fresh.
  PumpGeometry geometry() const;
  bool vsync() const { return vsync_; }
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool sdlStarted_ = false;
  bool opened_ = false;
};

}  // namespace device
