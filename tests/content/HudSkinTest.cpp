#include "content/HudSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "content/Sounds.h"
#include "content/TextRaster.h"
#include "platform/core/Log.h"

namespace content {
namespace {

float Luminance(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

// A picture made while a test used the baked files holds its pixels in its source until asked.
float BodyLuminance(const engine::Texture& t) {
  t.Pixels();
  double sum = 0;
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (t.pixel(x, y)[3] > 200) {
        sum += Luminance(t.pixel(x, y));
        ++n;
      }
  return n ? float(sum / n) : 0.0f;
}

// Alpha at a point given in the texture's virtual units.
int AlphaAt(const engine::Texture& t, engine::Vector2 size, float x, float y) {
  const int px = std::clamp(int(x / size.x * float(t.width)), 0, t.width - 1);
  const int py = std::clamp(int(y / size.y * float(t.height)), 0, t.height - 1);
  t.Pixels();
  return t.pixel(px, py)[3];
}

TEST(HudSkin, EveryFieldOfTheHudHasItsPictureOrStyle) {
  engine::Log::Clear();
  for (const char* name : {"gameoverTexture", "pausedTexture", "completedtext", "failedtext", "counterbg", "healthbg",
                           "Startbg", "upgradeweapongtexture"}) {
    const engine::Texture& t = HudSkin::Texture(name);
    const engine::Vector2 size = HudSkin::VirtualSize(name);
    ASSERT_GT(size.x, 0) << name;
    EXPECT_EQ(t.name, name);
    EXPECT_NEAR(float(t.width) / float(t.height), size.x / size.y, 0.02f) << name;
    EXPECT_GE(float(t.height), size.y * 1.4f) << name;  // crisp on a 1920 x 1080 screen
  }
  for (const char* name : {"upgradebtn", "rewardstyle", "pausebtn", "homestyle", "resumestyle", "retrystyle",
                           "nextstyle", "startstyle", "textstyle", "Timerstyle", "countstyle"})
    EXPECT_EQ(HudSkin::Style(name).name, name);
  EXPECT_FALSE(engine::Log::Contains("has no")) << "every name above is in the skin";
}

TEST(HudSkin, ButtonsFitTheirRectanglesAndReactToTouch) {
  for (const std::string& name : HudSkin::ButtonStyleNames()) {
    SCOPED_TRACE(name);
    const engine::GuiStyle& s = HudSkin::Style(name);
    ASSERT_TRUE(s.normal.background && s.hover.background && s.active.background);
    const engine::Vector2 size = HudSkin::VirtualSize(name + "_normal");
    const engine::Texture& t = *s.normal.background;
    EXPECT_NEAR(float(t.width) / float(t.height), size.x / size.y, 0.02f);
    EXPECT_GT(BodyLuminance(*s.hover.background), BodyLuminance(t) + 0.02f);
    EXPECT_LT(BodyLuminance(*s.active.background), BodyLuminance(t) - 0.02f);
    // The icon and caption are white in the middle of the body.
    t.Pixels();
    int white = 0;
    for (int y = t.height / 4; y < t.height * 3 / 4; ++y)
      for (int x = t.width / 8; x < t.width * 7 / 8; ++x) {
        const std::uint8_t* p = t.pixel(x, y);
        white += p[0] > 235 && p[1] > 235 && p[2] > 235 && p[3] == 255;
      }
    EXPECT_GT(white, t.width * t.height / 80);
  }
  // Buttons that stand side by side tell themselves apart by colour.
  const char* row[] = {"resumestyle", "retrystyle", "homestyle", "nextstyle"};
  for (const char* a : row)
    for (const char* b : row) {
      if (a == b) continue;
      const engine::Color ca = HudSkin::MainColor(a), cb = HudSkin::MainColor(b);
      EXPECT_GT(std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b), 0.3f) << a << " " << b;
    }
}

// The labels' fonts are sized for the rectangles and pictures the HUD puts them on.
TEST(HudSkin, LabelsFitWhereTheHudDrawsThem) {
  const Font& bold = Font::Get(engine::FontStyle::Bold);
  auto width = [&](const char* style, std::string_view text) {
    return MeasureText(bold, text, float(HudSkin::Style(style).fontSize)).x;
  };
  auto height = [&](const char* style, std::string_view text) {
    return MeasureText(bold, text, float(HudSkin::Style(style).fontSize)).y;
  };
  // Briefing: from x = 15 inside the 500-unit card, the longest mission texts and the tip.
  for (const char* hint : {"Hunt One Flying Duck by sniper gun.", "Hunt Three Rabbit by sniper gun.",
                           "Hunt Four Eagle's by Sniper Gun.", "Hunt Seven Wolf's by sniper gun."})
    EXPECT_LT(15 + width("textstyle", hint), 490) << hint;
  EXPECT_LT(15 + width("textstyle", "Upgrade your weapon for better"), 490);
  EXPECT_LT(height("textstyle", "Upgrade your weapon for better\nperformance."), 80);
  // Time and health beside their icons, inside the 236-unit panel that starts at x = 10.
  EXPECT_LT(103 + width("Timerstyle", "100 / 100"), 10 + 236);
  EXPECT_LT(103 + width("Timerstyle", "-0.3 / 100"), 10 + 236);
  EXPECT_LT(120 + width("Timerstyle", "140"), 10 + 236);
  // Kills: a one-digit count stays clear of the slash 30 units on; the target of the panel's edge.
  EXPECT_LT(width("countstyle", "8"), 30);
  EXPECT_LT(852 + width("countstyle", "10"), 682 + 218);
  // Outcome figures centred on the 380-unit board at x = 322.
  EXPECT_LT(width("rewardstyle", "Bonos Shot: 1000"), 360);
  EXPECT_LT(width("rewardstyle", "Earned: 1000000"), 360);
  for (const std::string& name : HudSkin::TextStyleNames()) {
    const engine::GuiStyle& s = HudSkin::Style(name);
    EXPECT_FALSE(s.wordWrap) << name;
    EXPECT_EQ(s.normal.background, nullptr) << name;
    EXPECT_GT(s.normal.textColor.r + s.normal.textColor.g + s.normal.textColor.b, 2.4f) << name << " reads on dark";
  }
}

TEST(HudSkin, VeilsLetTheHuntShowAroundTheirPanels) {
  const engine::Vector2 frame = HudSkin::VirtualSize("gameoverTexture");
  const engine::Texture& over = HudSkin::Texture("gameoverTexture");
  EXPECT_LT(AlphaAt(over, frame, 100, 100), 250);  // the hunt shows dimmed in the corner
  EXPECT_GT(AlphaAt(over, frame, 100, 100), 100);
  EXPECT_EQ(AlphaAt(over, frame, 512, 440), 255);  // the results board is solid
  const engine::Texture& paused = HudSkin::Texture("pausedTexture");
  EXPECT_LT(AlphaAt(paused, frame, 900, 100), 250);
  // The HUD panels leave the landscape visible through them and the briefing card is solid.
  EXPECT_LT(AlphaAt(HudSkin::Texture("counterbg"), {236, 170}, 180, 60), 250);
  EXPECT_EQ(AlphaAt(HudSkin::Texture("Startbg"), {500, 550}, 250, 300), 255);
  // The kills panel leaves its right edge to the pause button that overlaps it.
  EXPECT_EQ(AlphaAt(HudSkin::Texture("healthbg"), {236, 96}, 228, 48), 0);
}

TEST(HudSounds, OutcomesAreAudibleAndTheWarningLoopsOnTheSecond) {
  for (const char* name : {"completesound", "failedsound", "timerwarning"}) {
    const engine::AudioClip& clip = Sounds::Get(name);
    ASSERT_FALSE(clip.samples.empty()) << name;
    int peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 16000) << name;
    EXPECT_LE(std::abs(int(clip.samples.back())), 200) << name << " ends quietly";
  }
  const engine::AudioClip& tick = Sounds::Get("timerwarning");
  EXPECT_NEAR(tick.length(), 1.0f, 1e-4f);
  // Silent for most of the second, so the loop is heard as one tick a second.
  std::size_t quiet = 0;
  for (auto s : tick.samples) quiet += std::abs(int(s)) < 100;
  EXPECT_GT(float(quiet) / float(tick.samples.size()), 0.7f);
  EXPECT_GT(Sounds::Get("completesound").length(), 1.5f);
  EXPECT_GT(Sounds::Get("failedsound").length(), 1.5f);
}

}  // namespace
}  // namespace content
