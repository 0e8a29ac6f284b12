// The goggles' button reacts to touch and shows its icon; the label fits beside it.
#include "content/GogglesSkin.h"

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "content/TextRaster.h"
#include "level/KeyedSetup.h"
#include "platform/core/Log.h"

namespace content {
namespace {

// A picture made while a test used the baked files holds its pixels in its source until asked.
float MeanBodyLight(const engine::Texture& t) {
  t.Pixels();
  double sum = 0;
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (const std::uint8_t* p = t.pixel(x, y); p[3] > 200) {
        sum += (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0;
        ++n;
      }
  return n ? float(sum / n) : 0.0f;
}

TEST(GogglesSkin, TheButtonPressesAndShowsTheGoggles) {
  engine::Log::Clear();
  const engine::GuiStyle& s = GogglesSkin::Style("nightstyle");
  ASSERT_TRUE(s.normal.background && s.hover.background && s.active.background);
  const engine::Texture& t = *s.normal.background;
  EXPECT_EQ(t.width, t.height);
  EXPECT_GE(t.width, 112 * 1.4f) << "crisp on a large screen";
  EXPECT_GT(MeanBodyLight(*s.hover.background), MeanBodyLight(t) + 0.02f);
  EXPECT_LT(MeanBodyLight(*s.active.background), MeanBodyLight(t) - 0.02f);
  // The white icon across the middle: both lenses, left and right of the centre.
  auto white = [&](int x0, int x1) {
    t.Pixels();
    int n = 0;
    for (int y = t.height * 2 / 5; y < t.height * 3 / 5; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = t.pixel(x, y);
        n += p[0] > 235 && p[1] > 235 && p[2] > 235;
      }
    return n;
  };
  EXPECT_GT(white(t.width / 4, t.width / 2), t.width * t.height / 200);
  EXPECT_GT(white(t.width / 2, t.width * 3 / 4), t.width * t.height / 200);
  EXPECT_FALSE(engine::Log::Contains("has no"));
}

TEST(GogglesSkin, TheLabelWrapsIntoItsBox) {
  const engine::GuiStyle& s = GogglesSkin::Style("nightlabel");
  EXPECT_TRUE(s.wordWrap);
  const Vector2 size = MeasureText(Font::Get(s.fontStyle), level::kGogglesLabel, float(s.fontSize),
                                   level::kGogglesLabelRect.width);
  EXPECT_LE(size.x, level::kGogglesLabelRect.width);
  EXPECT_LE(size.y, level::kGogglesLabelRect.height);
  // Set at the foot of its box, the text stays clear of the button drawn over the box's top.
  ASSERT_EQ(s.alignment, engine::TextAnchor::LowerCenter);
  const level::GoggleKey usual;
  const Rect& box = level::kGogglesLabelRect;
  EXPECT_GE(box.y + box.height - size.y, usual.button.y + usual.button.height);
  EXPECT_GT(s.normal.textColor.g, 0.9f) << "reads on a night sky";
}

}  // namespace
}  // namespace content
