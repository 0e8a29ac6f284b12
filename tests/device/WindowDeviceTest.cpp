// The device's whole drawing path in SDL's offscreen driver (EGL on Mesa): draw lists in, pixels
// out through the screenshot file, as a player would see them.
#include "device/WindowDevice.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "device/BusySpinner.h"
#include "platform/core/Log.h"

namespace device {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Texture;

Texture Solid(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Texture t(name, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = t.pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return t;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
};

class WindowDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Init();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    device = WindowDevice::Open({320, 240, false, false});
    if (!device) GTEST_SKIP() << "no GL 3.3 core context in SDL's offscreen driver here";
    dir = std::filesystem::temp_directory_path() / ("hunter_window_device_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    device.reset();
    std::filesystem::remove_all(dir);
  }

  // Draws one frame and returns the screenshot the device wrote of it.
  Image Frame(const engine::DrawList& gui, std::optional<SpinnerSize> spinner = {}, double seconds = 0,
              const engine::DrawList* screen = nullptr) {
    const std::string path = (dir / ("frame" + std::to_string(frames++) + ".png")).string();
    EXPECT_TRUE(device->RequestScreenshot(path));
    engine::InputFrame input;
    device->PumpInput(input);
    device->ClearToSky();
    ScreenFrame frame;
    frame.screenElements = screen;
    frame.gui = &gui;
    frame.spinner = spinner;
    frame.realTime = seconds;
    device->DrawScreens(frame);
    device->FinishFrame();
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) {
      ADD_FAILURE() << "no screenshot at " << path;
      return image;
    }
    image.rgba.assign(data, data + std::size_t(image.width) * std::size_t(image.height) * 4);
    stbi_image_free(data);
    return image;
  }

  static DrawCommand Quad(const Texture* t, engine::Rect r, Color tint = Color::white()) {
    DrawCommand c;
    c.kind = DrawKind::Texture;
    c.texture = t;
    c.rect = r;
    c.tint = tint;
    return c;
  }

  std::unique_ptr<WindowDevice> device;
  std::filesystem::path dir;
  int frames = 0;
};

void ExpectColor(const Image& img, int x, int y, int r, int g, int b, int tolerance = 3) {
  const std::uint8_t* p = img.at(x, y);
  EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

TEST_F(WindowDeviceTest, TexturesFillTheirRectanglesFromTheTopLeftInDrawOrderWithTint) {
  const Texture red = Solid("red", 220, 20, 20);
  const Texture blue = Solid("blue", 0, 0, 255);
  const Texture clearGreen = Solid("half green", 0, 255, 0, 128);
  engine::DrawList screen{Quad(&red, {10, 20, 100, 50})};
  engine::DrawList gui{Quad(&blue, {60, 20, 100, 50}, Color(1, 1, 1, 0.5f)),
                       Quad(&clearGreen, {200, 150, 40, 40}),
                       Quad(&red, {250, 150, 40, 40}, Color(0.5f, 1, 1, 1))};
  const Image img = Frame(gui, {}, 0, &screen);
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 240);
  ExpectColor(img, 20, 30, 220, 20, 20);    // the screen element, drawn first
  ExpectColor(img, 80, 40, 110, 10, 138);   // half the blue over it
  ExpectColor(img, 265, 170, 110, 20, 20);  // tint multiplies
  // Half-transparent texels blend over the sky.
  const std::uint8_t* sky = img.at(195, 170);
  const std::uint8_t* blend = img.at(220, 170);
  EXPECT_NEAR(blend[1], (255 + sky[1]) / 2, 4);
  EXPECT_NEAR(blend[0], sky[0] / 2, 4);
  // Outside every rectangle: the sky, brighter towards the bottom.
  EXPECT_GT(img.at(5, 235)[0], img.at(5, 5)[0]);
  EXPECT_GT(img.at(5, 5)[2], 150);
  // The rectangle's edge is where the list says (rows from the top).
  EXPECT_GT(img.at(20, 20)[0], 200);
  EXPECT_LT(img.at(20, 18)[0], 200);
}

TEST_F(WindowDeviceTest, ChangedPixelsAreUploadedAgainOnlyWhenTheVersionMoves) {
  Texture t = Solid("swatch", 255, 0, 0);
  engine::DrawList gui{Quad(&t, {0, 0, 50, 50})};
  ExpectColor(Frame(gui), 25, 25, 255, 0, 0);
  for (int i = 0; i < 8 * 8; ++i) t.rgba[std::size_t(i) * 4] = 0, t.rgba[std::size_t(i) * 4 + 1] = 255;
  ExpectColor(Frame(gui), 25, 25, 255, 0, 0);  // same version: the cached upload
  ++t.version;
  ExpectColor(Frame(gui), 25, 25, 0, 255, 0);
}

TEST_F(WindowDeviceTest, TextIsDrawnInItsColourInsideItsRectangle) {
  DrawCommand label;
  label.kind = DrawKind::Label;
  label.text = "HUNT";
  label.rect = {40, 60, 240, 80};
  label.fontPixels = 48;
  label.fontStyle = engine::FontStyle::Bold;
  label.textColor = Color(1, 1, 0);
  const Image img = Frame({label});
  int inkInside = 0, inkOutside = 0, minX = 1000, maxX = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.at(x, y);
      if (p[0] > 230 && p[1] > 230 && p[2] < 60) {
        const bool inside = x >= 40 && x < 280 && y >= 60 && y < 140;
        (inside ? inkInside : inkOutside)++;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  EXPECT_GT(inkInside, 400);
  EXPECT_EQ(inkOutside, 0);
  // Centred: the margins left and right of the ink are about equal.
  EXPECT_NEAR(minX - 40, 280 - 1 - maxX, 6);

  // A tint's alpha fades the text with everything else.
  label.tint = Color(1, 1, 1, 0);
  const Image faded = Frame({label});
  int yellow = 0;
  for (int y = 60; y < 140; ++y)
    for (int x = 40; x < 280; ++x) yellow += faded.at(x, y)[2] < 60;
  EXPECT_EQ(yellow, 0);
}

TEST_F(WindowDeviceTest, TheSpinnerTurnsInRealTimeLargeInTheMiddleSmallInTheCorner) {
  const Image large = Frame({}, SpinnerSize::Large, 0.0);
  const Image later = Frame({}, SpinnerSize::Large, 0.5);
  const Image none = Frame({});
  const SpinnerPlacement at = PlaceSpinner(SpinnerSize::Large, 320, 240);
  const int cx = int(at.centre.x), cy = int(at.centre.y);
  // The backdrop darkens the middle; the head spoke at twelve o'clock is bright at time 0.
  EXPECT_LT(large.at(cx, cy)[2], none.at(cx, cy)[2] - 60);
  const int headY = int(at.centre.y - at.radius * 0.7f);
  EXPECT_GT(large.at(cx, headY)[0], 200);
  // Half a second later the head has moved six spokes on; twelve o'clock has faded.
  EXPECT_LT(later.at(cx, headY)[0], large.at(cx, headY)[0] - 40);
  int changed = 0;
  for (std::size_t i = 0; i < large.rgba.size(); ++i) changed += large.rgba[i] != later.rgba[i];
  EXPECT_GT(changed, 50);

  const Image small = Frame({}, SpinnerSize::Small, 0.0);
  const SpinnerPlacement corner = PlaceSpinner(SpinnerSize::Small, 320, 240);
  EXPECT_GT(corner.centre.x, 240);
  EXPECT_GT(corner.centre.y, 160);
  EXPECT_LT(small.at(int(corner.centre.x), int(corner.centre.y))[2], none.at(int(corner.centre.x), int(corner.centre.y))[2] - 60);
  ExpectColor(small, cx, cy, none.at(cx, cy)[0], none.at(cx, cy)[1], none.at(cx, cy)[2], 1);
}

TEST_F(WindowDeviceTest, PushedMouseEventsArriveAsTouchZeroThroughTheEventQueue) {
  engine::InputFrame input;
  device->PumpInput(input);
  ASSERT_EQ(device->screenSize().width, 320);
  device->PushMouseButton({100, 40}, true);
  device->PumpInput(input);
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].fingerId, 0);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(input.touches[0].position.x, 100);
  EXPECT_FLOAT_EQ(input.touches[0].position.y, 200);
  device->PushMouseMotion({120, 40});
  device->PushMouseButton({120, 40}, false);
  device->PushKey(engine::KeyCode::Escape, true);
  device->PumpInput(input);
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(input.touches[0].position.x, 120);
  EXPECT_EQ(input.keysDown, (std::vector<engine::KeyCode>{engine::KeyCode::Escape}));
}

TEST_F(WindowDeviceTest, AResizedWindowChangesTheScreenSizeFromTheNextFrame) {
  engine::InputFrame input;
  device->PumpInput(input);
  ASSERT_EQ(device->screenSize().width, 320);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 400, 300);
  EXPECT_EQ(device->screenSize().width, 320);  // this frame still lays out at the old size
  device->PumpInput(input);
  EXPECT_EQ(device->screenSize().width, 400);
  EXPECT_EQ(device->screenSize().height, 300);
  // (The offscreen driver keeps its first surface, so drawing at the new size is checked in a real
  // window by the window tests at other screen sizes.)
}

TEST(WindowDeviceNoDisplay, WithoutADisplayThereIsNoWindowAndOneLineSaysSo) {
  engine::Log::Init();
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  engine::Log::Clear();
  EXPECT_EQ(CreateWindowDevice({}), nullptr);
  EXPECT_EQ(engine::Log::Count("WINDOW: no display"), 1u);
}

}  // namespace
}  // namespace device
