/*
 * Checks the menu's pictures by measuring their pixels: shape, resolution, opaque area, brightness
 * of the button states, and presence of the main colour and white captions. Small helpers reduce a
 * texture to one number, and the tests compare those numbers between states or against loose
 * thresholds, so artwork may change without breaking them. The last tests cover a backdrop whose
 * pixels are not in memory and lookups of unknown names.
 */
#include "content/MenuSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/MenuArt.h"
#include "platform/core/Log.h"

namespace content {
namespace {

// A picture made while a test used the baked files holds its pixels in its source until asked.
float OpaqueShare(const engine::Texture& t) {
  // Starts at byte 3 and steps by 4 to visit the alpha bytes alone. Alpha above 200 counts as
  // opaque, so soft edges are left out.
  std::size_t n = 0;
  const std::vector<std::uint8_t>& rgba = t.Pixels();
  for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 200;
  return float(n) / float(t.width * t.height);
}

// The weights add up to 1, so white gives 1.0 and black 0.
float Luminance(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

// Mean luminance of the opaque pixels (the body of a button with its caption).
float BodyLuminance(const engine::Texture& t) {
  // Must come before pixel() is used: the call is made for its effect of bringing the pixels into
  // memory, and its result is not needed.
  t.Pixels();
  double sum = 0;
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (t.pixel(x, y)[3] > 200) {
        sum += Luminance(t.pixel(x, y));
        ++n;
      }
  // A picture with no opaque pixel gives 0 instead of dividing by zero.
  return n ? float(sum / n) : 0.0f;
}

TEST(MenuSkin, EveryTextureIsDrawnAtItsDesignedAspect) {
  const auto names = MenuSkin::TextureNames();
  for (const char* required : {"logo", "exitbg", "menubackground", "loadingimage", "playbutton_normal",
                               "playbutton_hover", "weaponbutton_normal", "weaponbutton_hover", "morebutton_normal",
                               "morebutton_hover", "ratebutton_normal", "ratebutton_hover", "settingbutton_normal",
                               "settingbutton_hover"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

  for (const auto& name : names) {
    const engine::Texture& t = MenuSkin::Texture(name);
    engine::Vector2 size = MenuSkin::VirtualSize(name);
    // Ends the test for a name without a designed size, before its proportions are used below.
    ASSERT_GT(size.x, 0) << name;
    EXPECT_EQ(t.name, name);
    EXPECT_EQ(t.Pixels().size(), std::size_t(t.width) * t.height * 4) << name;
    EXPECT_NEAR(float(t.width) / float(t.height), size.x / size.y, 0.02f) << name;
    // Crisp on a 1920 x 1080 screen: at least 1.4 pixels per virtual unit.
    EXPECT_GE(float(t.height), size.y * 1.4f) << name;
    EXPECT_GT(OpaqueShare(t), 0.3f) << name;
  }
  // These two cover the whole screen, so not one pixel may fall to the alpha limit of 200 or
  // below.
  EXPECT_FLOAT_EQ(OpaqueShare(MenuSkin::MenuBackground()), 1.0f);
  EXPECT_FLOAT_EQ(OpaqueShare(MenuSkin::LoadingImage()), 1.0f);
}

TEST(MenuSkin, StylesFitTheirButtonsAndShowTheirColour) {
  struct Case {
    const char* style;
    float width, height;
  };
  const Case cases[] = {{"playstyle", 342, 119}, {"ratestyle", 278, 102}, {"morestyle", 278, 102},
                        {"freecoins", 232, 129}, {"yesstyle", 230, 70},   {"nostyle", 230, 70}};
  for (const auto& c : cases) {
    const engine::GuiStyle& s = MenuSkin::Style(c.style);
    // Compares addresses: a second lookup has to return the same style object, not an equal copy.
    EXPECT_EQ(&s, &MenuSkin::Style(c.style)) << "cached";
    EXPECT_EQ(s.name, c.style);
    // The backgrounds are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(s.normal.background && s.hover.background && s.active.background) << c.style;
    EXPECT_NE(s.normal.background, s.hover.background);
    EXPECT_NE(s.normal.background, s.active.background);
    const engine::Texture& t = *s.normal.background;
    EXPECT_NEAR(float(t.width) / float(t.height), c.width / c.height, 0.02f) << c.style;
    // Pressed looks darker, hover lighter.
    EXPECT_GT(BodyLuminance(*s.hover.background), BodyLuminance(t) + 0.02f) << c.style;
    EXPECT_LT(BodyLuminance(*s.active.background), BodyLuminance(t) - 0.02f) << c.style;

    // The main colour is really on screen, so a screenshot can find the button by it.
    engine::Color main = MenuSkin::MainColor(c.style);
    // Zero alpha is the answer for a style that has no main colour, as the test of unknown names
    // shows.
    ASSERT_GT(main.a, 0) << c.style;
    t.Pixels();
    int near = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const std::uint8_t* p = t.pixel(x, y);
        // Counts fully opaque pixels within 25 steps of the main colour in each channel. For a
        // channel at 0.5, which is 127.5, that accepts 103 to 152. At least a fiftieth of the
        // picture has to match.
        near += p[3] == 255 && std::abs(p[0] - main.r * 255) < 25 && std::abs(p[1] - main.g * 255) < 25 &&
                std::abs(p[2] - main.b * 255) < 25;
      }
    EXPECT_GT(near, t.width * t.height / 50) << c.style;
  }
}

TEST(MenuSkin, MainColoursAreDistinct) {
  const char* names[] = {"playstyle", "ratestyle", "morestyle", "freecoins", "yesstyle", "nostyle"};
  for (const char* a : names)
    for (const char* b : names) {
      // Comparing pointers is enough, because both loops walk the same array.
      if (a == b) continue;
      engine::Color ca = MenuSkin::MainColor(a), cb = MenuSkin::MainColor(b);
      // The sum of the three channel differences runs from 0 to 3; the limit of 0.3 equals about
      // 77 steps of 255, in one channel or spread over several.
      float d = std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b);
      EXPECT_GT(d, 0.3f) << a << " vs " << b;
    }
}

// The captions are painted into the pictures: white letters in the middle of the button.
TEST(MenuSkin, CaptionsAreRasterisedIntoButtons) {
  for (const char* name : {"playstyle_normal", "ratestyle_hover", "morestyle_active", "yesstyle_normal",
                           "nostyle_normal", "freecoins_normal", "playbutton_normal"}) {
    const engine::Texture& t = MenuSkin::Texture(name);
    t.Pixels();
    int white = 0;
    // The middle half in both directions is a quarter of the picture, so the limit of one
    // hundredth of the whole asks for 4% of the searched area to be white.
    for (int y = t.height / 4; y < t.height * 3 / 4; ++y)
      for (int x = t.width / 4; x < t.width * 3 / 4; ++x) {
        const std::uint8_t* p = t.pixel(x, y);
        white += p[0] > 240 && p[1] > 240 && p[2] > 240 && p[3] == 255;
      }
    EXPECT_GT(white, t.width * t.height / 100) << name;
  }
}

TEST(MenuSkin, PressablesHaveLighterHover) {
  for (const char* component : {"PlayButton", "WeaponButton", "MoreButton", "RateButton", "SettingButton"}) {
    MenuSkin::PressableTextures p = MenuSkin::Pressable(component);
    ASSERT_TRUE(p.normal && p.hover) << component;
    // Both states share one size, so swapping the picture on hover neither stretches nor moves the
    // button.
    EXPECT_EQ(p.normal->width, p.hover->width);
    EXPECT_EQ(p.normal->height, p.hover->height);
    EXPECT_GT(BodyLuminance(*p.hover), BodyLuminance(*p.normal) + 0.03f) << component;
  }
}

// The loading card is painted over the menu's backdrop, which may still wait in its baked file
// (the card's own file failing to read): the card is the same as over a painted backdrop.
TEST(MenuSkin, TheLoadingCardPaintsOverABackdropStillInItsFile) {
  // Plays the part of a baked file. Read returns a copy and keeps its own pixels, so it can be
  // read repeatedly.
  struct Held : engine::PixelSource {
    explicit Held(std::vector<std::uint8_t> p) : pixels(std::move(p)) {}
    std::vector<std::uint8_t> Read() override { return pixels; }
    std::vector<std::uint8_t> pixels;
  };
  engine::Texture painted("menubackground", 96, 72);
  for (std::size_t i = 0; i < painted.rgba.size(); ++i) painted.rgba[i] = std::uint8_t(i % 4 == 3 ? 255 : i * 7);
  engine::Texture inFile("menubackground", 96, 72);
  inFile.source = std::make_shared<Held>(painted.rgba);
  // Leaves the texture with its size and source but no pixels in memory, the state of a baked
  // picture that has not been read. Calling Pixels() on it before painting would defeat the test.
  inFile.rgba.clear();
  const engine::Texture card = PaintLoadingCard(inFile);
  // Without this check, two empty cards would compare as equal below.
  ASSERT_EQ(card.rgba.size(), painted.rgba.size());
  EXPECT_TRUE(card.rgba == PaintLoadingCard(painted).rgba);
}

// An unknown texture name yields a single 1x1 placeholder that is kept, so the second request
// returns the same object and adds no second log line. Styles, pressables and colours answer with
// null pointers or zero alpha, which callers can test for.
TEST(MenuSkin, UnknownNamesLogOnceAndStayUsable) {
  engine::Log::Clear();
  const engine::Texture& a = MenuSkin::Texture("no_such_texture");
  const engine::Texture& b = MenuSkin::Texture("no_such_texture");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.width, 1);
  EXPECT_EQ(a.rgba.size(), 4u);
  EXPECT_EQ(engine::Log::Count("no_such_texture"), 1u);
  EXPECT_EQ(MenuSkin::Style("no_such_style").normal.background, nullptr);
  EXPECT_EQ(MenuSkin::Pressable("NoSuchButton").normal, nullptr);
  EXPECT_EQ(MenuSkin::MainColor("no_such_style").a, 0);
}

}  // namespace
}  // namespace content
