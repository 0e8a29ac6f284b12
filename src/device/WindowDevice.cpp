/*
 * Runs the engine's frame on a real window: input in, world, screens and sound out, then swap and
 * pacing. In a frame, PumpInput drains the event queue, RenderWorld draws the scene or a sky, and
 * Present adds the screens over it, mixes audio and ends in FinishFrame. State shared between
 * these steps sits in Impl, above all the window geometry, the quad batch and a running lap clock.
 * The clock splits the frame into phases, so the steps must keep this order for the timings to
 * mean anything.
 */
#include "device/WindowDevice.h"

#include <epoxy/gl.h>

#include <chrono>

#include "device/AudioMixer.h"
#include "device/BusySpinner.h"
#include "device/FramePacer.h"
#include "device/GlWindow.h"
#include "device/InputPump.h"
#include "device/QuadBatch.h"
#include "device/Renderer2D.h"
#include "device/ScreenPainter.h"
#include "device/Screenshot.h"
#include "device/TextureCache.h"
#include "device/WorldRenderer.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace device {

namespace {

// Screens without a world (the menus) stand on a sky-coloured backdrop: deep blue above, haze below.
constexpr engine::Color kSkyTop{0.30f, 0.52f, 0.82f, 1.0f};
constexpr engine::Color kSkyHorizon{0.74f, 0.84f, 0.93f, 1.0f};

using PhaseClock = std::chrono::steady_clock;

// Milliseconds from `since` to now; `since` moves on to now.
double Lap(PhaseClock::time_point& since) {
  const PhaseClock::time_point now = PhaseClock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - since).count();
  // Starting the next lap from the same reading leaves no gap between phases.
  since = now;
  return ms;
}

}  // namespace

// The painter and the world renderer are constructed with a reference to textures, so it is
// declared before them and outlives them. Members are destroyed in reverse order, so the window
// has to stay first.
struct WindowDevice::Impl {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Renderer2D> renderer;
  TextureCache textures;
  std::unique_ptr<ScreenPainter> painter;
  std::unique_ptr<WorldRenderer> world;
  BusySpinner spinner;
  // Shared by the sky and the screens, one after the other; each clears it before filling it.
  QuadBatch batch;
  AudioMixer mixer;
  InputPump pump;
  FramePacer pacer;
  // A copy of the window's sizes, refreshed in PumpInput after a resize, so the drawing steps of a
  // frame agree on them.
  PumpGeometry geometry;
  // Set while a capture is waiting for FinishFrame.
  std::optional<std::string> screenshotPath;
  int quads = 0;
  int engineFrameRate = -1;  // the engine's targetFrameRate as last applied
  FramePhases phases;
  PhaseClock::time_point lap = PhaseClock::now();
};

// The window comes first because the renderers make GL calls as they are built. Returns null if
// the window or the screen renderer fails.
std::unique_ptr<WindowDevice> WindowDevice::Open(const WindowOptions& options) {
  auto window = GlWindow::Open(options);
  if (!window) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->window = std::move(window);
  impl->renderer = std::make_unique<Renderer2D>();
  if (!impl->renderer->ok()) {
    LOG_WARN("WINDOW: the screen renderer could not be built; no window");
    return nullptr;
  }
  impl->painter = std::make_unique<ScreenPainter>(impl->textures);
  impl->world = std::make_unique<WorldRenderer>(impl->textures);
  impl->geometry = impl->window->geometry();
  auto device = std::unique_ptr<WindowDevice>(new WindowDevice(std::move(impl)));
  // Picks the default rate. It matches the initial engineFrameRate of -1, so Present does not
  // apply it again until the engine asks for something else.
  device->setTargetFrameRate(-1);
  return device;
}

WindowDevice::WindowDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Its members are declared so that every GL object goes before the window that owns its context.
WindowDevice::~WindowDevice() = default;

std::unique_ptr<engine::Device> CreateWindowDevice(const WindowOptions& options) { return WindowDevice::Open(options); }

// A negative rate means the default: 0 under vsync, 60 without it. Other values go to the pacer as
// they are.
void WindowDevice::setTargetFrameRate(int fps) {
  // Without vsync the loop would spin as fast as it can; by default hold it to a phone's 60 frames.
  if (fps < 0) fps = impl_->window->vsync() ? 0 : 60;
  impl_->pacer.setTargetFrameRate(fps);
}

void WindowDevice::PumpInput(engine::InputFrame& frame) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->pump.Handle(event, impl_->geometry);
  // The new geometry is fetched once after the queue is empty, however many resize events it held.
  if (impl_->pump.resized()) {
    impl_->geometry = impl_->window->geometry();
    impl_->pump.ClearResized();
  }
  impl_->pump.EndFrame(frame, float(impl_->pacer.lastFrameSeconds()));
}

double WindowDevice::FrameSeconds() { return impl_->pacer.lastFrameSeconds(); }

engine::ScreenSize WindowDevice::screenSize() const {
  return {impl_->geometry.pixelWidth, impl_->geometry.pixelHeight};
}

// Stands in for the world when there is no camera, so it has to clear depth as well as colour.
void WindowDevice::ClearToSky() {
  const PumpGeometry& g = impl_->geometry;
  // Binds the window's own framebuffer, whatever was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, g.pixelWidth, g.pixelHeight);
  glClearColor(kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  QuadBatch& sky = impl_->batch;
  sky.Clear();
  // Texture 0 makes Renderer2D use its white texel, so the gradient's colours show unchanged.
  sky.AddGradient(0, {0, 0, float(g.pixelWidth), float(g.pixelHeight)}, kSkyTop, kSkyHorizon);
  impl_->renderer->Draw(sky, g.pixelWidth, g.pixelHeight);
}

void WindowDevice::RenderWorld(engine::FrameLoop& loop) {
  engine::Engine& engine = engine::Engine::Of(loop);
  const PumpGeometry& g = impl_->geometry;
  // Books the time since FinishFrame's last lap, before any world drawing starts.
  impl_->phases.update = Lap(impl_->lap);
  // Screens without a camera (the menus) get the backdrop instead of a world.
  if (!impl_->world->Render(engine, g.pixelWidth, g.pixelHeight)) ClearToSky();
  impl_->phases.world = Lap(impl_->lap);
}

int WindowDevice::worldDrawCalls() const { return impl_->world->stats().drawCalls; }
const WorldStats& WindowDevice::worldStats() const { return impl_->world->stats(); }
const FramePhases& WindowDevice::lastFramePhases() const { return impl_->phases; }

void WindowDevice::DrawScreens(const ScreenFrame& frame) {
  BuildScreens(frame);
  SubmitScreens();
}

// The order of adding is the order of drawing: screen elements, GUI, overlay, then the spinner on
// top. Null lists are skipped, which lets Present split one frame into two passes.
void WindowDevice::BuildScreens(const ScreenFrame& frame) {
  const PumpGeometry& g = impl_->geometry;
  QuadBatch& batch = impl_->batch;
  batch.Clear();
  impl_->painter->BeginFrame();
  if (frame.screenElements) impl_->painter->Add(*frame.screenElements, batch);
  if (frame.gui) impl_->painter->Add(*frame.gui, batch);
  if (frame.overlay) impl_->painter->Add(*frame.overlay, batch);
  if (frame.spinner)
    impl_->spinner.Add(batch, impl_->textures, *frame.spinner, g.pixelWidth, g.pixelHeight, frame.realTime);
  // Has to come after the last text is added and before SubmitScreens, or new glyphs would be
  // drawn from texels not yet filled.
  impl_->painter->UploadAtlas();
  impl_->quads = batch.quadCount();
}

void WindowDevice::SubmitScreens() {
  const PumpGeometry& g = impl_->geometry;
  impl_->renderer->Draw(impl_->batch, g.pixelWidth, g.pixelHeight);
}

void WindowDevice::MixAudio(std::span<const engine::AudioCommand> commands, const engine::AudioBus& bus) {
  impl_->mixer.Apply(commands, bus, impl_->pacer.lastFrameSeconds());
}

// Closes the frame in a fixed order: capture, swap, error check, texture eviction, pacing.
void WindowDevice::FinishFrame() {
  // Reads the picture before the swap, since the back buffer's content is undefined afterwards.
  if (impl_->screenshotPath) {
    const PumpGeometry& g = impl_->geometry;
    WritePng(*impl_->screenshotPath, ReadFramebuffer(g.pixelWidth, g.pixelHeight));
    // One request leads to one attempt, whether or not the file could be written.
    impl_->screenshotPath.reset();
  }
  // This phase covers the time since Present began, so audio mixing and a screenshot count towards
  // it.
  impl_->phases.screens = Lap(impl_->lap);
  impl_->window->Swap();
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    LOG_WARN("RENDER: OpenGL error 0x{:x} in this frame", unsigned(error));
    // GL may hold several error flags. The first is logged and the rest are drained, so they are
    // not blamed on the next frame.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  // Runs once per presented frame, which is the unit the cache counts ages in.
  impl_->textures.EndFrame();
  impl_->phases.swap = Lap(impl_->lap);
  impl_->pacer.EndFrame();
  impl_->phases.pace = Lap(impl_->lap);
}

void WindowDevice::Present(engine::FrameLoop& loop) {
  engine::Engine& engine = engine::Engine::Of(loop);
  impl_->phases.gui = Lap(impl_->lap);
  // Applied on change alone, so a rate set directly through setTargetFrameRate holds until the
  // engine's own value changes.
  if (engine.targetFrameRate() != impl_->engineFrameRate) {
    impl_->engineFrameRate = engine.targetFrameRate();
    setTargetFrameRate(impl_->engineFrameRate);
  }
  ScreenFrame frame;
  frame.screenElements = &engine.screenDrawList();
  frame.gui = &engine.guiDrawList();
  frame.overlay = &engine.overlayDrawList();
  if (engine.busy().active())
    frame.spinner = engine.busy().style() == engine::BusyStyle::Large ? SpinnerSize::Large : SpinnerSize::Small;
  frame.realTime = engine.unscaledTime();
  // One camera marked to draw over the screens is enough to split the frame into two passes.
  bool over = false;
  for (const engine::Camera* c : engine::Camera::allCameras()) over = over || c->drawOverScreens;
  if (over) {
    // The screen elements, the cameras over them, then the GUI on top.
    ScreenFrame below;
    below.screenElements = frame.screenElements;
    DrawScreens(below);
    // The second DrawScreens overwrites the count, so the first is kept and added back below.
    const int belowQuads = impl_->quads;
    const PumpGeometry& g = impl_->geometry;
    // Drawn between the two passes, so these cameras cover the screen elements and are covered by
    // the GUI, overlay and spinner.
    impl_->world->Render(engine, g.pixelWidth, g.pixelHeight, true);
    // The elements are already on screen; drawing them again would hide the cameras just rendered.
    frame.screenElements = nullptr;
    DrawScreens(frame);
    impl_->quads += belowQuads;
  } else {
    DrawScreens(frame);
  }
  engine::AudioBus& audio = engine.audio();
  MixAudio(audio.pending(), audio);
  // Cleared after mixing, so a command is not applied again next frame.
  audio.ClearPending();
  FinishFrame();
}

// Just notes the path; the file is written when FinishFrame runs. A second request before then
// replaces the first, and true does not mean that a file exists.
bool WindowDevice::RequestScreenshot(const std::string& pngPath) {
  impl_->screenshotPath = pngPath;
  return true;
}

// Queues a left-button event as if the mouse had sent it, so it takes the normal path through
// PumpInput on the next poll.
void WindowDevice::PushMouseButton(engine::Vector2 pixels, bool down) {
  const PumpGeometry& g = impl_->geometry;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = SDL_GetWindowID(impl_->window->window());
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // Mouse events use window units, which differ from pixels on dense displays: with 2000 pixels
  // across a window 1000 wide, pixel 500 becomes 250. The lower bound of 1 avoids dividing by
  // zero.
  e.button.x = int(pixels.x * float(g.windowWidth) / float(std::max(g.pixelWidth, 1)));
  e.button.y = int(pixels.y * float(g.windowHeight) / float(std::max(g.pixelHeight, 1)));
  SDL_PushEvent(&e);
}

void WindowDevice::PushMouseMotion(engine::Vector2 pixels) {
  const PumpGeometry& g = impl_->geometry;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.windowID = SDL_GetWindowID(impl_->window->window());
  e.motion.which = 0;
  // Reports the button as held while the pump tracks a mouse touch, so the motion reads as a drag.
  e.motion.state = impl_->pump.mouseTouchActive() ? SDL_BUTTON_LMASK : 0;
  e.motion.x = int(pixels.x * float(g.windowWidth) / float(std::max(g.pixelWidth, 1)));
  e.motion.y = int(pixels.y * float(g.windowHeight) / float(std::max(g.pixelHeight, 1)));
  SDL_PushEvent(&e);
}

// Queues a key event like the mouse functions above. Keys missing from the table are ignored
// without a message.
void WindowDevice::PushKey(engine::KeyCode key, bool down) {
  static constexpr std::pair<engine::KeyCode, SDL_Keycode> kKeys[] = {
      {engine::KeyCode::Escape, SDLK_ESCAPE}, {engine::KeyCode::F, SDLK_f},       {engine::KeyCode::P, SDLK_p},
      {engine::KeyCode::R, SDLK_r},           {engine::KeyCode::Space, SDLK_SPACE}, {engine::KeyCode::Return, SDLK_RETURN},
      {engine::KeyCode::Tab, SDLK_TAB},       {engine::KeyCode::Left, SDLK_LEFT}, {engine::KeyCode::Right, SDLK_RIGHT},
      {engine::KeyCode::Up, SDLK_UP},         {engine::KeyCode::Down, SDLK_DOWN}, {engine::KeyCode::W, SDLK_w},
      {engine::KeyCode::A, SDLK_a},           {engine::KeyCode::S, SDLK_s},       {engine::KeyCode::D, SDLK_d}};
  for (const auto& [code, sdl] : kKeys) {
    if (code != key) continue;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = SDL_GetWindowID(impl_->window->window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdl;
    // Looked up through the current keyboard layout, so key code and scancode agree as they would
    // for a real press.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdl);
    SDL_PushEvent(&e);
    return;
  }
}

int WindowDevice::drawCallsLastFrame() const { return impl_->renderer->drawCallsLastFrame(); }
// Covers both passes when Present has split the frame.
int WindowDevice::quadsLastFrame() const { return impl_->quads; }
AudioMixer& WindowDevice::mixer() { return impl_->mixer; }

}  // namespace device
