#include "device/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace device {
namespace {

const engine::Font& AtlasFont() { return engine::Font::Get(engine::FontStyle::Normal); }

bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, GlyphsArePackedWithoutOverlapAndCachedPerFaceAndSize) {
  GlyphAtlas atlas(256);
  std::vector<AtlasGlyph> placed;
  for (char32_t c : std::u32string(U"PLAYRTEMO0123456789")) {  // each letter once
    for (int px : {14, 30}) {
      const AtlasGlyph* g = atlas.Find(0, AtlasFont(), px, c);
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
  const AtlasGlyph* again = atlas.Find(0, AtlasFont(), 30, U'P');
  EXPECT_EQ(atlas.glyphCount(), count);
  EXPECT_EQ(again->x, placed[1].x);
  // Another face index is another glyph, even for the same font.
  atlas.Find(1, AtlasFont(), 30, U'P');
  EXPECT_EQ(atlas.glyphCount(), count + 1);
}

// A glyph waits for the texture as its coverage inside its region and a blank texel all round,
// which never covers another glyph's ink.
TEST(GlyphAtlas, CoverageWaitsForTheTextureInItsRegionWithABlankRing) {
  GlyphAtlas atlas(128);
  std::vector<AtlasGlyph> placed;
  for (char32_t c : std::u32string(U"MWgjQABCDEFGH")) {  // two shelves
    const AtlasGlyph* g = atlas.Find(0, AtlasFont(), 24, c);
    ASSERT_NE(g, nullptr);
    placed.push_back(*g);
  }
  const AtlasGlyph m = placed[0];
  ASSERT_TRUE(atlas.dirty());
  ASSERT_EQ(atlas.uploads().size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasGlyph& g = placed[i];
    const AtlasUpload& up = atlas.uploads()[i];
    EXPECT_EQ(up.x, std::max(g.x - 1, 0));
    EXPECT_EQ(up.y, std::max(g.y - 1, 0));
    EXPECT_EQ(up.x + up.width, g.x + g.width + 1);
    EXPECT_EQ(up.y + up.height, g.y + g.height + 1);
    int inside = 0, ring = 0;
    for (int y = up.y; y < up.y + up.height; ++y)
      for (int x = up.x; x < up.x + up.width; ++x) {
        const bool in = x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height;
        const std::uint8_t c = up.coverage[std::size_t(y - up.y) * std::size_t(up.width) + std::size_t(x - up.x)];
        (in ? inside : ring) += c > 0;
        // The ring never reaches into another glyph.
        if (in) continue;
        for (const AtlasGlyph& o : placed) {
          EXPECT_FALSE(x >= o.x && x < o.x + o.width && y >= o.y && y < o.y + o.height) << i;
        }
      }
    EXPECT_GT(inside, 20) << i;
    EXPECT_EQ(ring, 0) << i;
  }
  atlas.MarkUploaded();
  EXPECT_FALSE(atlas.dirty());
  // Found again, nothing waits; a space has no ink, takes no room and waits for nothing.
  EXPECT_EQ(atlas.Find(0, AtlasFont(), 24, U'M')->x, m.x);
  const AtlasGlyph* space = atlas.Find(0, AtlasFont(), 40, U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->width, 0);
  EXPECT_FALSE(atlas.dirty());
}

TEST(GlyphAtlas, AFullAtlasDropsNewGlyphsForTheFrameThenStartsAfreshTwiceAsLargeUpToItsLargest) {
  GlyphAtlas atlas(64, 128);
  // Fills the atlas with capitals; how many fitted.
  auto fill = [&] {
    int found = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c)
      if (atlas.Find(0, AtlasFont(), 40, c)) ++found;
    return found;
  };
  const int fitSmall = fill();
  ASSERT_TRUE(atlas.overflowed());
  EXPECT_EQ(atlas.Find(0, AtlasFont(), 40, U'z'), nullptr);
  // Glyphs already placed stay valid for the rest of the frame.
  EXPECT_NE(atlas.Find(0, AtlasFont(), 40, U'A'), nullptr);

  atlas.BeginFrame();
  EXPECT_FALSE(atlas.overflowed());
  EXPECT_EQ(atlas.size(), 128);
  EXPECT_EQ(atlas.glyphCount(), 0u);
  const int fitLarge = fill();
  EXPECT_GT(fitSmall, 1);
  EXPECT_GT(fitLarge, fitSmall);
  // At its largest it starts afresh at the same size.
  ASSERT_TRUE(atlas.overflowed());
  atlas.BeginFrame();
  EXPECT_EQ(atlas.size(), 128);
  EXPECT_EQ(atlas.glyphCount(), 0u);
  EXPECT_NE(atlas.Find(0, AtlasFont(), 40, U'z'), nullptr);
  for (const AtlasUpload& up : atlas.uploads()) EXPECT_LE(up.x + up.width, 128);
}

}  // namespace
}  // namespace device
