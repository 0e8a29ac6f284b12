#include "device/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace device {
namespace {

const engine::Font& Regular() { return engine::Font::Get(engine::FontStyle::Normal); }

bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, GlyphsArePackedWithoutOverlapAndCachedPerFaceAndSize) {
  GlyphAtlas atlas(256);
  std::vector<AtlasGlyph> placed;
  for (char32_t c : std::u32string(U"PLAYRTEMO0123456789")) {  // each letter once
    for (int px : {14, 30}) {
      const AtlasGlyph* g = atlas.Find(0, Regular(), px, c);
      ASSERT_NE(g, nullptr);
      ASSERT_GT(g->width, 0);
      EXPECT_LE(g->x + g->width, atlas.size());
      EXPECT_LE(g->y + g->height, atlas.size());
      placed.push_back(*g);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;

  const std::size_t count = atlas.glyphCount();
  const AtlasGlyph* again = atlas.Find(0, Regular(), 30, U'P');
  EXPECT_EQ(atlas.glyphCount(), count);
  EXPECT_EQ(again->x, placed[1].x);
  // Another face index is another glyph, even for the same font.
  atlas.Find(1, Regular(), 30, U'P');
  EXPECT_EQ(atlas.glyphCount(), count + 1);
}

TEST(GlyphAtlas, CoverageLandsInTheGlyphsRegionAndMarksItsRowsDirty) {
  GlyphAtlas atlas(128);
  atlas.MarkUploaded();
  const AtlasGlyph* g = atlas.Find(0, Regular(), 40, U'M');
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(atlas.dirty());
  EXPECT_LE(atlas.dirtyBegin(), g->y);
  EXPECT_GE(atlas.dirtyEnd(), g->y + g->height);
  int inside = 0, outside = 0;
  for (int y = 0; y < atlas.size(); ++y)
    for (int x = 0; x < atlas.size(); ++x) {
      const bool in = x >= g->x && x < g->x + g->width && y >= g->y && y < g->y + g->height;
      (in ? inside : outside) += atlas.pixels()[std::size_t(y) * std::size_t(atlas.size()) + std::size_t(x)] > 128;
    }
  EXPECT_GT(inside, 100);  // an M at 40 px is mostly ink
  EXPECT_EQ(outside, 0);
  // A space has no ink and takes no room.
  const AtlasGlyph* space = atlas.Find(0, Regular(), 40, U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->width, 0);
}

TEST(GlyphAtlas, AFullAtlasDropsNewGlyphsForTheFrameThenStartsAfresh) {
  GlyphAtlas atlas(64);
  int found = 0;
  bool full = false;
  for (char32_t c = U'A'; c <= U'Z' && !full; ++c) {
    if (atlas.Find(0, Regular(), 30, c)) ++found;
    else full = true;
  }
  ASSERT_TRUE(full);
  EXPECT_TRUE(atlas.overflowed());
  EXPECT_EQ(atlas.Find(0, Regular(), 30, U'z'), nullptr);
  // Glyphs already placed stay valid for the rest of the frame.
  EXPECT_NE(atlas.Find(0, Regular(), 30, U'A'), nullptr);

  atlas.BeginFrame();
  EXPECT_FALSE(atlas.overflowed());
  EXPECT_EQ(atlas.glyphCount(), 0u);
  EXPECT_NE(atlas.Find(0, Regular(), 30, U'z'), nullptr);
  EXPECT_GT(found, 1);
}

}  // namespace
}  // namespace device
