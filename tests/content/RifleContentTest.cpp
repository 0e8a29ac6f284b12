// The rifles' sounds and the controls' pictures: every clip is made (no silent stand-in), each
// rifle sounds its own, levels keep headroom; the scope picture is black outside the lens and clear
// in it, the fire pad glows only when pressed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/ControlsSkin.h"
#include "content/RifleModels.h"
#include "content/RifleSounds.h"
#include "content/Sounds.h"
#include "platform/core/Log.h"

namespace {

using content::Sounds::Get;

int Peak(const engine::AudioClip& c) {
  int peak = 0;
  for (auto s : c.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// How bright a clip is: the share of its energy in sample-to-sample change.
double Brightness(const engine::AudioClip& c) {
  double all = 0, change = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) {
    const double a = c.samples[i], d = a - c.samples[i - 1];
    all += a * a;
    change += d * d;
  }
  return all > 0 ? change / all : 0;
}

TEST(RifleSounds, EveryClipIsMadeWithHeadroomAndFadedEnds) {
  engine::Log::Clear();
  const char* names[] = {"rifle_fire1", "rifle_fire2", "rifle_fire3", "rifle_fire4", "rifle_fire5", "rifle_fire6",
                         "rifle_fire7", "rifle_boltstart", "rifle_boltend", "rifle_reloadstart", "rifle_reloadend",
                         "rifle_dryclick"};
  for (const char* name : names) {
    const engine::AudioClip& clip = Get(name);
    EXPECT_EQ(clip.name, name);
    EXPECT_GT(clip.length(), 0.08f) << name;
    EXPECT_LT(Peak(clip), int(32767 * 0.9)) << name;
    EXPECT_GT(Peak(clip), 32767 / 4) << name;
    EXPECT_LT(std::abs(clip.samples.front()), 200) << name;
    EXPECT_LT(std::abs(clip.samples.back()), 200) << name;
  }
  EXPECT_FALSE(engine::Log::Contains("no sound named"));
}

TEST(RifleSounds, EachRifleHasItsOwnReportHeavierUpTheList) {
  std::vector<const engine::AudioClip*> shots;
  for (int n = 1; n <= content::kRifleCount; ++n) shots.push_back(&Get("rifle_fire" + std::to_string(n)));
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      const bool sameLength = shots[a]->samples.size() == shots[b]->samples.size();
      const bool sameColour = std::fabs(Brightness(*shots[a]) - Brightness(*shots[b])) < 1e-3;
      EXPECT_FALSE(sameLength && sameColour) << shots[a]->name << " and " << shots[b]->name;
    }
  // The strongest rifle rolls on longest and darkest; the first is short and bright.
  EXPECT_GT(shots[6]->length(), shots[0]->length());
  EXPECT_LT(Brightness(*shots[6]), Brightness(*shots[0]));
}

// A picture made while a test used the baked files holds its pixels in its source until asked.
const std::uint8_t* Pixel(const engine::Texture& t, float fx, float fy) {
  t.Pixels();
  return t.pixel(std::min(t.width - 1, int(fx * float(t.width))), std::min(t.height - 1, int(fy * float(t.height))));
}

TEST(ControlsSkin, ScopePictureHidesAllButTheLensAndCrossesItsMiddle) {
  const engine::Texture& scope = content::ControlsSkin::Texture("CrosshairZoom");
  ASSERT_GT(scope.width, 0);
  EXPECT_FLOAT_EQ(float(scope.width) / float(scope.height), 1024.0f / 768.0f);
  for (auto [x, y] : {std::pair{0.01f, 0.01f}, {0.99f, 0.01f}, {0.01f, 0.99f}, {0.99f, 0.99f}, {0.1f, 0.5f}}) {
    const auto* p = Pixel(scope, x, y);
    EXPECT_EQ(p[3], 255) << x << "," << y;  // opaque black veil
    EXPECT_LT(p[0], 10) << x << "," << y;
  }
  // Through the lens, off the reticle's lines, the hunt shows through.
  EXPECT_LT(Pixel(scope, 0.42f, 0.42f)[3], 10);
  EXPECT_LT(Pixel(scope, 0.58f, 0.6f)[3], 10);
  // The hairs cross in the middle.
  EXPECT_GT(Pixel(scope, 0.45f, 0.5f)[3], 100);
  EXPECT_GT(Pixel(scope, 0.5f, 0.45f)[3], 100);
}

TEST(ControlsSkin, ButtonsHaveEveryStateAndThePadGlowsOnlyPressed) {
  for (const char* style : {"shootstyle", "zoomButton"}) {
    const engine::GuiStyle& s = content::ControlsSkin::Style(style);
    ASSERT_NE(s.normal.background, nullptr) << style;
    ASSERT_NE(s.active.background, nullptr) << style;
    EXPECT_NE(s.normal.background, s.active.background) << style;
    // Drawn at 120 x 140 virtual units, painted at two pixels per unit.
    EXPECT_EQ(s.normal.background->width, 240) << style;
    EXPECT_EQ(s.normal.background->height, 280) << style;
  }
  const engine::Texture& idle = content::ControlsSkin::Texture("firepad_normal");
  const engine::Texture& hot = content::ControlsSkin::Texture("firepad_pressed");
  const auto* a = Pixel(idle, 0.5f, 0.42f);
  const auto* b = Pixel(hot, 0.5f, 0.42f);
  EXPECT_LT(a[3], 40);
  EXPECT_GT(b[3], 150);
  EXPECT_GT(b[0], b[2]);  // warm
  const engine::Texture& cross = content::ControlsSkin::Texture("crosshair");
  EXPECT_EQ(cross.width, cross.height);
  EXPECT_GT(Pixel(cross, 0.5f, 0.5f)[3], 200);
  EXPECT_LT(Pixel(cross, 0.05f, 0.05f)[3], 10);
}

}  // namespace
