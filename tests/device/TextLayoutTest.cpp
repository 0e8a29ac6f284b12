/*
 * Lays out text in rectangles and checks the pen positions, baselines, line count and block size
 * that come back. Nothing is drawn: the expected places are worked out from the same font's
 * advances and metrics. The tests cover anchoring, wrapping at spaces and inside long words,
 * explicit newlines, trailing spaces and malformed UTF-8.
 */
#include "device/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace device {
namespace {

using engine::Rect;
using engine::TextAnchor;

const engine::Font& Regular() { return engine::Font::Get(engine::FontStyle::Normal); }

// Left and right start far outside any real position, so the first glyph replaces both. For a
// block without glyphs they stay that way and right - left means nothing.
struct Bounds {
  float left = 1e9f, right = -1e9f, firstBaseline = 0, lastBaseline = 0;
};

// The extent of the laid-out pens: left of the first glyph, end of the last advance per line.
Bounds Measure(const TextBlock& block, float pixels) {
  // Measures with Regular(), so the block must have been laid out in that font and at the same
  // pixel size.
  Bounds b;
  for (const PlacedGlyph& g : block.glyphs) {
    b.left = std::min(b.left, g.penX);
    b.right = std::max(b.right, g.penX + Regular().Advance(g.codepoint, pixels));
  }
  if (!block.glyphs.empty()) {
    b.firstBaseline = block.glyphs.front().baseline;
    b.lastBaseline = block.glyphs.back().baseline;
  }
  return b;
}

// Runs all nine anchors with one short line. The width comes from the measured pens, and the
// expected corner is the rectangle's start, its centre less half the text, or its end less the
// text.
TEST(TextLayout, EachAnchorPlacesTheTextAtItsSideOfTheRectangle) {
  ASSERT_TRUE(Regular().valid());
  const Rect rect{100, 50, 400, 200};
  const float px = 20;
  const auto metrics = Regular().Metrics(px);
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
                        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
                        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    const TextBlock block = LayoutText("PLAY", Regular(), px, rect, c.anchor, false);
    ASSERT_EQ(block.glyphs.size(), 4u);
    const Bounds b = Measure(block, px);
    const float width = b.right - b.left;
    EXPECT_NEAR(width, block.width, 0.01f);
    const float expectedLeft = c.column == 0 ? rect.x : c.column == 1 ? rect.x + (rect.width - width) / 2 : rect.x + rect.width - width;
    EXPECT_NEAR(b.left, expectedLeft, 0.01f);
    // The baseline lies one ascent below the top of its line, so taking the ascent off gives the
    // top edge that the anchor positions.
    const float top = b.firstBaseline - metrics.ascent;
    const float expectedTop = c.row == 0 ? rect.y : c.row == 1 ? rect.y + (rect.height - metrics.lineHeight) / 2
                                                               : rect.y + rect.height - metrics.lineHeight;
    EXPECT_NEAR(top, expectedTop, 0.01f);
  }
}

// The rectangle is narrow enough to force at least one break, and its height leaves room for the
// lines.
TEST(TextLayout, WordWrapKeepsEveryLineInsideAndBreaksAtSpaces) {
  const Rect rect{0, 0, 180, 400};
  const std::string text = "You have insufficent cash. Earn coins by hunting.";
  const TextBlock block = LayoutText(text, Regular(), 18, rect, TextAnchor::UpperLeft, true);
  ASSERT_GT(block.lineCount, 1);
  EXPECT_LE(block.width, rect.width);
  // Each line starts at the left edge with a whole word.
  std::string firstLetters;
  // No glyph of this block has a negative baseline, so the first glyph also counts as the start of
  // a line.
  float baseline = -1;
  for (std::size_t i = 0; i < block.glyphs.size(); ++i) {
    const PlacedGlyph& g = block.glyphs[i];
    EXPECT_GE(g.penX, rect.x - 0.01f);
    // The block has no list of lines here; a change of baseline from one glyph to the next marks
    // where a new line begins.
    if (g.baseline != baseline) {
      EXPECT_FLOAT_EQ(g.penX, rect.x);
      EXPECT_NE(g.codepoint, U' ');
      if (i > 0) {
        // The space at which a line was broken belongs to neither line: it does not end the one
        // before or start the next.
        EXPECT_NE(block.glyphs[i - 1].codepoint, U' ');  // trailing spaces dropped
      }
      baseline = g.baseline;
      firstLetters += char(g.codepoint);
    }
  }
  EXPECT_EQ(firstLetters.front(), 'Y');
  // Without wrap the same text is one line that overflows.
  const TextBlock single = LayoutText(text, Regular(), 18, rect, TextAnchor::UpperLeft, false);
  EXPECT_EQ(single.lineCount, 1);
  EXPECT_GT(single.width, rect.width);
}

// With no space to break at, the word itself is split so that the width limit still holds. All 15
// letters must come back, since a break here drops no character.
TEST(TextLayout, AWordWiderThanTheRectangleIsBrokenBetweenLetters) {
  const Rect rect{0, 0, 60, 300};
  const TextBlock block = LayoutText("Congratulations", Regular(), 20, rect, TextAnchor::UpperLeft, true);
  EXPECT_GT(block.lineCount, 1);
  EXPECT_LE(block.width, rect.width);
  EXPECT_EQ(block.glyphs.size(), 15u);  // nothing lost
}

// The empty middle line has no glyphs of its own, so it shows only in the numbers: three lines of
// height, and a last baseline two line heights below the first.
TEST(TextLayout, NewlinesStartLinesAndBlankLinesKeepTheirHeight) {
  const float px = 16;
  const TextBlock block = LayoutText("Level 1\n\nTarget: 3", Regular(), px, {0, 0, 300, 300}, TextAnchor::UpperLeft, false);
  EXPECT_EQ(block.lineCount, 3);
  const float lineHeight = Regular().Metrics(px).lineHeight;
  EXPECT_NEAR(block.height, 3 * lineHeight, 0.01f);
  EXPECT_NEAR(block.glyphs.back().baseline - block.glyphs.front().baseline, 2 * lineHeight, 0.01f);
}

TEST(TextLayout, CentredTextIgnoresTrailingSpacesAndBadBytesStillShow) {
  const Rect rect{0, 0, 300, 40};
  const TextBlock plain = LayoutText("MORE", Regular(), 24, rect, TextAnchor::MiddleCenter, false);
  const TextBlock spaced = LayoutText("MORE   ", Regular(), 24, rect, TextAnchor::MiddleCenter, false);
  ASSERT_FALSE(plain.glyphs.empty());
  // Counting the three spaces in the width would move the centred word to the left by half their
  // advance.
  EXPECT_FLOAT_EQ(plain.glyphs.front().penX, spaced.glyphs.front().penX);

  // The byte ff never occurs in valid UTF-8, and c3 opens a two-byte sequence that the string ends
  // before completing. Each takes one glyph of its own, which with the A makes three.
  const TextBlock broken = LayoutText("A\xff\xc3", Regular(), 24, rect, TextAnchor::MiddleCenter, false);
  ASSERT_EQ(broken.glyphs.size(), 3u);
  EXPECT_EQ(broken.glyphs[1].codepoint, U'\uFFFD');
  EXPECT_TRUE(LayoutText("", Regular(), 24, rect, TextAnchor::MiddleCenter, false).glyphs.empty());
}

}  // namespace
}  // namespace device
