/*
 * Checks the text path from bytes to pixels: decoding UTF-8, fetching glyphs and metrics from a
 * font, laying glyphs out in lines, and drawing them into a texture. Most tests use the regular
 * game face, and expected sizes come from the font's own metrics or from comparing two
 * measurements, so they rest little on exact glyph shapes. The last test takes a font that cannot
 * be loaded through the same steps and expects empty results.
 */
#include "content/TextRaster.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace content {
namespace {

const Font& Regular() { return Font::Get(engine::FontStyle::Normal); }

TEST(Font, GameFacesLoad) {
  ASSERT_TRUE(Regular().valid());
  ASSERT_TRUE(Font::Get(engine::FontStyle::Bold).valid());
  engine::FontMetrics m = Regular().Metrics(40);
  EXPECT_GT(m.ascent, 25);
  EXPECT_GT(m.descent, 5);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent);
  // The same file is one font for the whole process.
  EXPECT_EQ(&Regular(), &Font::Get(engine::FontStyle::Normal));
}

// The letters x and g and the space stand for three cases: resting on the baseline, hanging below
// it, and having no pixels at all.
TEST(Font, GlyphBitmapsSitOnTheBaseline) {
  engine::GlyphBitmap x = Regular().Glyph(U'x', 40);
  engine::GlyphBitmap g = Regular().Glyph(U'g', 40);
  engine::GlyphBitmap space = Regular().Glyph(U' ', 40);
  ASSERT_GT(x.width, 0);
  EXPECT_EQ(x.coverage.size(), std::size_t(x.width) * x.height);
  // bearingY runs downwards from the baseline to the bitmap's top row, so bearingY + height is its
  // lower edge. An x with a bearing of -20 and a height of 20 ends at 0, on the baseline.
  EXPECT_LT(x.bearingY, 0);                  // above the baseline
  EXPECT_NEAR(x.bearingY + x.height, 0, 1);  // and resting on it
  EXPECT_GT(g.bearingY + g.height, 5);       // the descender hangs below
  // A space has nothing to draw, yet must still move the pen on.
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(space.advance, 5);
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    const char* utf8;
    std::u32string expected;
  };
  // A bad byte becomes U+FFFD and decoding goes on with the next one, so the overlong pair gives
  // two marks and the surrogate three. The literal with \xFF is split in two because a hex escape
  // would otherwise take the following b as another digit.
  const Case cases[] = {
      {"Hi", U"Hi"},
      {"caf\xC3\xA9 \xC2\xBF", U"caf\u00E9 \u00BF"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xC3", U"\uFFFD"},              // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.utf8), c.expected) << c.utf8;
  // Latin-1 letters have their own glyphs, not the missing-glyph box.
  engine::GlyphBitmap e = Regular().Glyph(U'e', 40), eAcute = Regular().Glyph(U'\u00E9', 40);
  // The accent lifts the top of the bitmap, which makes the bearing more negative.
  EXPECT_LT(eAcute.bearingY, e.bearingY);
}

TEST(TextLayout, WidthGrowsWithTextAndSize) {
  // Carries the width from one string to the next; each string extends the one before, so each
  // must be strictly wider.
  float last = 0;
  for (const char* s : {"W", "Wi", "Wil", "Wild", "Wild Hunter"}) {
    float w = MeasureText(Regular(), s, 30).x;
    EXPECT_GT(w, last) << s;
    last = w;
  }
  // Twice the size should give about twice the width; 1.9 leaves room for rounding.
  EXPECT_GT(MeasureText(Regular(), "Hunter", 40).x, MeasureText(Regular(), "Hunter", 20).x * 1.9f);
  EXPECT_EQ(MeasureText(Regular(), "", 30).x, 0);
}

TEST(TextLayout, WrapsAtTheWidthAndBreaksAtNewlines) {
  const char* text = "Upgrade your weapon for better performance and aim for the head.";
  const float wrap = 200;
  TextLayout l = LayoutText(Regular(), text, 24, wrap);
  // Stops here if wrapping failed, because lines[1] is read below.
  ASSERT_GE(l.lines.size(), 3u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, wrap);
  EXPECT_EQ(LayoutText(Regular(), text, 24).lines.size(), 1u);
  // Each line's glyphs start at the left and lines go down by one line height.
  EXPECT_FLOAT_EQ(l.glyphs[l.lines[1].first].x, 0);
  EXPECT_FLOAT_EQ(l.glyphs[l.lines[1].first].y - l.glyphs[0].y, Regular().Metrics(24).lineHeight);
  // A word longer than the width is broken between letters rather than overflowing.
  TextLayout longWord = LayoutText(Regular(), "Supercalifragilistic", 24, 60);
  EXPECT_GT(longWord.lines.size(), 2u);
  for (const auto& line : longWord.lines) EXPECT_LE(line.width, 60);

  // The blank line between two newlines counts as a line of its own, which makes four.
  EXPECT_EQ(LayoutText(Regular(), "one\ntwo\n\nfour", 24).lines.size(), 4u);
  Vector2 two = MeasureText(Regular(), "a\nb", 24), one = MeasureText(Regular(), "a", 24);
  EXPECT_FLOAT_EQ(two.y - one.y, Regular().Metrics(24).lineHeight);
}

TEST(TextRaster, DrawsInsideTheBoxFollowingTheAnchor) {
  // Draws the word in a 300 by 60 texture and returns the mean column of its pixels weighted by
  // alpha. If nothing was drawn it returns -1, which fails the checks on all three anchors.
  auto centreX = [](engine::TextAnchor anchor) {
    engine::Texture t("t", 300, 60);
    TextLook look;
    look.pixelSize = 30;
    look.anchor = anchor;
    DrawText(t, "PLAY", {0, 0, 300, 60}, look);
    double sum = 0, weight = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        sum += x * t.pixel(x, y)[3];
        weight += t.pixel(x, y)[3];
      }
    return weight > 0 ? sum / weight : -1.0;
  };
  double left = centreX(engine::TextAnchor::MiddleLeft);
  double middle = centreX(engine::TextAnchor::MiddleCenter);
  double right = centreX(engine::TextAnchor::MiddleRight);
  EXPECT_GT(left, 0);
  // The limits are the outer quarters of the 300 wide box: the left text centres before 75, the
  // right one after 225.
  EXPECT_LT(left, 75);
  EXPECT_NEAR(middle, 150, 10);
  EXPECT_GT(right, 225);

  // A fitted texture holds the whole text: its border rows and columns stay empty.
  TextLook outlined;
  // An outline reaches beyond the glyphs, so the fitted texture has to leave room for it as well
  // as for the letters.
  outlined.outline = 3;
  engine::Texture fitted = RasterText("label", "Coins", outlined);
  EXPECT_GT(fitted.width, MeasureText(Font::Get(outlined.face), "Coins", outlined.pixelSize).x);
  int border = 0, inside = 0;
  for (int y = 0; y < fitted.height; ++y)
    for (int x = 0; x < fitted.width; ++x) {
      bool edge = x == 0 || y == 0 || x == fitted.width - 1 || y == fitted.height - 1;
      (edge ? border : inside) += fitted.pixel(x, y)[3] > 0;
    }
  EXPECT_EQ(border, 0);
  EXPECT_GT(inside, 100);
}

TEST(Font, MissingFileLogsOnceAndDrawsNothing) {
  // The path must not have been loaded earlier in the process: the failure is logged once and
  // kept, so after this clearing the count would be 0.
  engine::Log::Clear();
  const Font& missing = Font::Load("/nonexistent/NoSuchFont.ttf");
  const Font& again = Font::Load("/nonexistent/NoSuchFont.ttf");
  EXPECT_EQ(&missing, &again);
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(engine::Log::Count("NoSuchFont.ttf"), 1u);
  EXPECT_EQ(MeasureText(missing, "text", 30).x, 0);
  EXPECT_EQ(missing.Glyph(U'a', 30).width, 0);
  EXPECT_TRUE(LayoutText(missing, "text", 30).glyphs.empty());
}

}  // namespace
}  // namespace content
