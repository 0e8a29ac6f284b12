#include "device/GlWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace device {

namespace {

// SDL quietly falls back to an invisible window when it finds no display; a player would see nothing,
// so that counts as no display unless someone asked for it by name.
bool InvisibleDriver(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return !requested || std::string_view(requested) != driver;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options) {
  std::unique_ptr<GlWindow> w(new GlWindow());
  InputPump::ConfigureSdlHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LOG_WARN("WINDOW: no display ({})", SDL_GetError());
    return nullptr;
  }
  w->sdlStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || InvisibleDriver(driver)) {
    LOG_WARN("WINDOW: no display (only SDL's '{}' video driver is available)", driver ? driver : "none");
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // Our own hold on the GL driver, never let go: SDL would otherwise unload it with the last GL window.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    LOG_WARN("WINDOW: no OpenGL library on '{}': {}", driver, SDL_GetError());
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = options.width > 0 ? options.width : 1024;
  const int height = options.height > 0 ? options.height : 768;
  w->window_ = SDL_CreateWindow("Hunter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    LOG_WARN("WINDOW: cannot open a {}x{} window on '{}': {}", width, height, driver, SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    LOG_WARN("WINDOW: no OpenGL 3.3 core context on '{}': {}", driver, SDL_GetError());
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    LOG_WARN("WINDOW: OpenGL {}.{} is too old; 3.3 core is needed", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  // The offscreen driver accepts a swap interval but has no display to wait for.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && std::string_view(driver) != "offscreen";
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  w->opened_ = true;
  LOG_INFO("WINDOW: {}x{} on '{}', OpenGL {} ({}), vsync {}", width, height, driver,
           reinterpret_cast<const char*>(glGetString(GL_VERSION)),
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)), w->vsync_ ? "on" : "off");
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // Once a window has been up, SDL's video stays up for the process with the GL driver loaded:
  // a later window need not load it again (and unloading it strands the driver's own allocations).
  // A failed attempt is undone so that the next one probes the displays afresh.
  if (sdlStarted_ && !opened_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PumpGeometry GlWindow::geometry() const {
  PumpGeometry g;
  SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
  SDL_GL_GetDrawableSize(window_, &g.pixelWidth, &g.pixelHeight);
  return g;
}

}  // namespace device
