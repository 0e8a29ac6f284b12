/*
 * Checks how textured rectangles are gathered into vertices and runs for drawing, without needing
 * a GL context. Add appends four vertices per visible quad and extends the last run or starts a
 * new one; Clear empties both for the next use.
 */
#include "device/QuadBatch.h"

#include <gtest/gtest.h>

namespace device {
namespace {

// The last quad uses texture 5 again but gets its own run: joining it to the first would draw it
// before the quad of texture 9. firstQuad counts quads, not vertices, so the runs start at 0, 2
// and 3.
TEST(QuadBatch, ConsecutiveQuadsOfOneTextureShareARunInDrawOrder) {
  QuadBatch batch;
  const engine::Color white = engine::Color::white();
  batch.Add(5, {0, 0, 10, 10}, {}, white);
  batch.Add(5, {10, 0, 10, 10}, {}, white);
  batch.Add(9, {0, 0, 4, 4}, {}, white);
  batch.Add(5, {0, 0, 1, 1}, {}, white);
  ASSERT_EQ(batch.runs().size(), 3u);
  EXPECT_EQ(batch.runs()[0].texture, 5u);
  EXPECT_EQ(batch.runs()[0].quadCount, 2);
  EXPECT_EQ(batch.runs()[1].texture, 9u);
  EXPECT_EQ(batch.runs()[1].firstQuad, 2);
  EXPECT_EQ(batch.runs()[2].firstQuad, 3);
  EXPECT_EQ(batch.quadCount(), 4);
  batch.Clear();
  EXPECT_EQ(batch.quadCount(), 0);
  EXPECT_TRUE(batch.runs().empty());
}

TEST(QuadBatch, CornersAndTextureCoordinatesFollowTheRectangle) {
  QuadBatch batch;
  batch.Add(1, {10, 20, 30, 40}, {0.25f, 0.5f, 0.75f, 1.0f}, engine::Color::white());
  const auto& v = batch.vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[0].y, 20);
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);
  EXPECT_FLOAT_EQ(v[2].x, 40);
  EXPECT_FLOAT_EQ(v[2].y, 60);
  // The second rectangle holds the texture's edges, not an origin and size: read as a size, u here
  // would be 0.25 + 0.75 = 1.
  EXPECT_FLOAT_EQ(v[2].u, 0.75f);
  EXPECT_FLOAT_EQ(v[2].v, 1.0f);
}

// Colour is multiplied by alpha before rounding to bytes: in the second row red is 1 * 0.5 * 255 =
// 127.5, stored as 128, and green is 0.5 * 0.5 * 255 = 63.75, stored as 64.
TEST(QuadBatch, TintsArePremultipliedAndInvisibleQuadsAreSkipped) {
  const struct {
    engine::Color in;
    std::uint8_t out[4];
  } table[] = {{{1, 1, 1, 1}, {255, 255, 255, 255}},
               {{1, 0.5f, 0, 0.5f}, {128, 64, 0, 128}},
               {{2, -1, 0.2f, 1}, {255, 0, 51, 255}},  // out of range is clamped
               {{1, 1, 1, 0}, {0, 0, 0, 0}}};
  for (const auto& row : table) {
    std::uint8_t out[4];
    PremultipliedBytes(row.in, out);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], row.out[i]) << i;
  }
  QuadBatch batch;
  batch.Add(1, {0, 0, 5, 5}, {}, {1, 1, 1, 0});
  EXPECT_EQ(batch.quadCount(), 0);
}

}  // namespace
}  // namespace device
