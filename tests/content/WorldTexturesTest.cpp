// The tiling pictures of the world: they repeat without a seam and average mid grey, so the
// ground's colour is the same seen near (detail) and far (blurred).
#include "content/WorldTextures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/Noise.h"

namespace content {
namespace {

TEST(WorldTextures, TileWithoutSeamsAndAverageMidGrey) {
  struct Case {
    const char* name;
    const engine::Texture& texture;
    int channels;
  };
  for (const Case& c : {Case{"ground", GroundDetailTexture(), 3}, Case{"clouds", CloudTexture(), 1}}) {
    const engine::Texture& t = c.texture;
    // Made while a test used the baked files, a picture holds its pixels in its source until asked.
    t.Pixels();
    ASSERT_EQ(t.width, 256) << c.name;
    EXPECT_TRUE(t.tiles) << c.name;
    for (int ch = 0; ch < c.channels; ++ch) {
      double sum = 0, inside = 0, seam = 0;
      for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
          sum += t.pixel(x, y)[ch];
          const int right = (x + 1) % t.width;
          const double step = std::fabs(double(t.pixel(right, y)[ch]) - t.pixel(x, y)[ch]);
          (right == 0 ? seam : inside) += step;
        }
      const double mean = sum / (double(t.width) * t.height);
      EXPECT_NEAR(mean, 127.5, 8) << c.name << " channel " << ch;
      // Across the wrap the picture steps no more than between any two neighbouring columns.
      const double perColumn = inside / double(t.width - 1);
      EXPECT_LT(seam, perColumn * 1.6 + t.height) << c.name << " channel " << ch;
      EXPECT_GT(perColumn, 0) << c.name << " channel " << ch << " has no detail";
    }
  }
}

TEST(WorldTextures, TiledNoiseRepeatsOverItsPeriod) {
  for (float x : {0.3f, 2.7f, 5.5f})
    for (float y : {0.1f, 3.9f}) {
      EXPECT_NEAR(TiledNoise(x, y, 4, 9), TiledNoise(x + 4, y - 8, 4, 9), 1e-5f);
      EXPECT_NEAR(TiledFbm(x, y, 4, 3, 9), TiledFbm(x + 4, y + 4, 4, 3, 9), 1e-5f);
    }
  EXPECT_NE(TiledNoise(0.5f, 0.5f, 4, 9), TiledNoise(1.5f, 0.5f, 4, 9));
}

}  // namespace
}  // namespace content
