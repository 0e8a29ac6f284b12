/*
 * Paints shapes, gradients, masks and grain into small textures and compares the bytes or summed
 * coverage with values worked out by hand. A painter writes straight into the texture it was made
 * with, so a test paints first and then reads that texture. Area checks add up alpha over the
 * whole picture, while edge and blending checks look at single pixels whose coverage is known. The
 * grain test goes further and recomputes every pixel from the noise functions, allowing no
 * difference at all.
 */
#include "content/Painter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

#include "content/Noise.h"

namespace content {
namespace {

// Alpha is every fourth byte, starting at index 3. A fully covered white pixel adds 1 and a half
// covered one about 0.5, so over a texture that starts out transparent the sum is the painted area
// in pixels.
float AlphaSum(const engine::Texture& t) {
  float sum = 0;
  for (std::size_t i = 3; i < t.rgba.size(); i += 4) sum += t.rgba[i] / 255.0f;
  return sum;
}

// Anti-aliased shapes cover their true area: a wrong edge or coverage formula shows up at once.
TEST(Painter, ShapesCoverTheirArea) {
  // The painting is a plain function pointer, so its lambdas can capture nothing; the triangle's
  // points are therefore made inside its own lambda.
  struct Case {
    const char* what;
    void (*paint)(Painter&);
    float area;
  };
  const float pi = engine::Mathf::PI;
  // Each area follows from geometry, and each shape lies wholly within 100 x 100, so nothing is
  // cut off. The rounded rectangle loses (4 - pi) r² at its corners: 2400 - 85.8 = 2314.2. The
  // ring of width 4 on radius 30 lies between radii 28 and 32.
  const Case cases[] = {
      {"rect", [](Painter& p) { p.FillRect({10.5f, 20.25f, 40.0f, 30.5f}, Color::white()); }, 40.0f * 30.5f},
      {"circle", [](Painter& p) { p.FillCircle({50.3f, 50.7f}, 20.0f, Color::white()); }, pi * 400.0f},
      {"ellipse", [](Painter& p) { p.FillEllipse({50, 50}, 30.0f, 12.0f, Color::white()); }, pi * 360.0f},
      {"rounded", [](Painter& p) { p.FillRoundedRect({10, 10, 60, 40}, 10, Color::white()); },
       60.0f * 40.0f - (4.0f - pi) * 100.0f},
      {"triangle",
       [](Painter& p) {
         const Vector2 tri[3] = {{10.2f, 10.7f}, {90.1f, 30.3f}, {30.6f, 85.4f}};
         p.FillPolygon(tri, Color::white());
       },
       0.5f * std::fabs((90.1f - 10.2f) * (85.4f - 10.7f) - (30.6f - 10.2f) * (30.3f - 10.7f))},
      {"ring", [](Painter& p) { p.StrokeCircle({50, 50}, 30.0f, 4.0f, Color::white()); },
       pi * (32.0f * 32.0f - 28.0f * 28.0f)},
  };
  for (const auto& c : cases) {
    engine::Texture t("t", 100, 100);
    Painter p(t);
    c.paint(p);
    // One percent plus two pixels: the rectangle of 1220 may be off by 14.2, which leaves room for
    // rounding alpha to bytes along the edges.
    EXPECT_NEAR(AlphaSum(t), c.area, c.area * 0.01f + 2.0f) << c.what;
  }
}

TEST(Painter, EdgesAreAntiAliasedAndInsideIsOpaque) {
  engine::Texture t("t", 40, 40);
  Painter p(t);
  // The right edge is at 10 + 20.5 = 30.5, so column 30 is covered for half its width and its
  // alpha should be 0.5 * 255, about 128.
  p.FillRect({10, 10, 20.5f, 20}, Color::white());
  EXPECT_EQ(t.pixel(20, 20)[3], 255);
  EXPECT_EQ(t.pixel(5, 5)[3], 0);
  EXPECT_NEAR(t.pixel(30, 20)[3], 128, 2);  // half of this column is covered
}

TEST(Painter, BlendsOverWithStraightAlpha) {
  engine::Texture t("t", 4, 4);
  Painter p(t);
  p.Clear({0, 0, 1, 1});
  // Half red over opaque blue leaves half of each, and the alpha is 0.5 + 1 * 0.5 = 1.
  p.FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  const std::uint8_t* px = t.pixel(1, 1);
  EXPECT_NEAR(px[0], 128, 1);
  EXPECT_NEAR(px[2], 128, 1);
  EXPECT_EQ(px[3], 255);
  // Over a transparent pixel the colour stays pure and only alpha is partial.
  engine::Texture clear("c", 4, 4);
  Painter(clear).FillRect({0, 0, 4, 4}, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(clear.pixel(1, 1)[0], 255);
  EXPECT_NEAR(clear.pixel(1, 1)[3], 128, 1);
}

TEST(Painter, ReversedContourCutsAHoleAndClipKeepsInside) {
  engine::Texture t("t", 100, 100);
  Painter p(t);
  const std::vector<Vector2> outer = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  // Wound the opposite way from the outer square, so the two windings cancel inside it. With the
  // same direction the middle would be filled and the sum would be 6400, not 4800.
  const std::vector<Vector2> hole = {{30, 30}, {30, 70}, {70, 70}, {70, 30}};
  const std::vector<Vector2> both[2] = {outer, hole};
  p.FillContours(both, Color::white());
  EXPECT_EQ(t.pixel(50, 50)[3], 0);
  EXPECT_EQ(t.pixel(20, 50)[3], 255);
  EXPECT_NEAR(AlphaSum(t), 80 * 80 - 40 * 40, 20);

  engine::Texture c("c", 100, 100);
  Painter q(c);
  // The ellipse fills the 60 x 60 box, so it is a circle of radius 30 about (50, 50). Pixel (21,
  // 21) is inside that box but about 40 from the centre, which tells an ellipse from a rectangular
  // clip.
  q.SetClip(Clip::Ellipse({20, 20, 60, 60}));
  q.FillRect({0, 0, 100, 100}, Color::white());
  EXPECT_EQ(c.pixel(50, 50)[3], 255);
  EXPECT_EQ(c.pixel(21, 21)[3], 0);
  EXPECT_NEAR(AlphaSum(c), engine::Mathf::PI * 900.0f, 30);
}

TEST(Painter, GradientsHitTheirStops) {
  // Outside the two stops the end colours hold: -10 gives the first and 200 the last. The radial
  // brush does the same past its radius, where distance 20 of 10 is still pure blue.
  Brush v = Brush::Vertical(0, {0, 0, 0}, 100, {1, 1, 1});
  EXPECT_NEAR(v.At(5, 50).r, 0.5f, 1e-4f);
  EXPECT_NEAR(v.At(5, -10).r, 0.0f, 1e-6f);
  EXPECT_NEAR(v.At(5, 200).r, 1.0f, 1e-6f);
  Brush r = Brush::Radial({50, 50}, 10, {{0, {1, 0, 0}}, {1, {0, 0, 1}}});
  EXPECT_NEAR(r.At(50, 50).r, 1.0f, 1e-6f);
  EXPECT_NEAR(r.At(55, 50).b, 0.5f, 1e-4f);
  EXPECT_NEAR(r.At(50, 70).b, 1.0f, 1e-6f);
}

TEST(Painter, DilatedMaskGrowsByTheRadius) {
  Mask m(41, 41);
  // One set cell grown by 5 must become a disc: full at distance 4, half at 5, nothing at 6. It
  // stays well away from the mask's borders, so the blur below has no coverage to push over the
  // edge.
  m(20, 20) = 1.0f;
  Mask d = m.Dilated(5.0f);
  EXPECT_FLOAT_EQ(d.at(20, 24), 1.0f);
  EXPECT_FLOAT_EQ(d.at(20, 25), 0.5f);  // the rim is anti-aliased
  EXPECT_FLOAT_EQ(d.at(20, 26), 0.0f);
  Mask b = d.Blurred(2);
  float before = 0, after = 0;
  for (float v : d.value) before += v;
  for (float v : b.value) after += v;
  EXPECT_NEAR(after, before, before * 0.01f);  // blurring moves coverage, it does not lose it
}

// Filtering mixes transparent neighbours into edge pixels: they must carry the edge's colour.
TEST(Painter, TransparentPixelsTakeTheirNeighboursColour) {
  engine::Texture t("t", 20, 20);
  Painter(t).FillRect({5, 5, 10, 10}, Color{1, 0.5f, 0});
  // Two passes reach the pixel at x = 4, right beside the rectangle, but not the corner, which is
  // five pixels away both across and down.
  BleedEdgeColours(t, 2);
  const std::uint8_t* near = t.pixel(4, 10);
  EXPECT_EQ(near[3], 0);
  EXPECT_EQ(near[0], 255);
  EXPECT_NEAR(near[1], 128, 1);
  EXPECT_EQ(t.pixel(0, 0)[0], 0);  // beyond the passes nothing changes
}

// Grain is put on again when a baked picture loads: it must be the very same bytes as the noise's
// own formula, pixel for pixel, in and out of a clip, over cells of any size.
TEST(Painter, GrainIsTheNoiseFormulaToTheByte) {
  for (float cell : {1.0f, 2.5f, 3.7f}) {
    engine::Texture t("t", 97, 61);
    // Uneven bytes in all four channels, so colours and alphas of many values meet the grain. One
    // pixel is then made fully transparent, to check that it is skipped.
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = std::uint8_t(i * 29 + i / 97);
    t.pixel(40, 30)[3] = 0;
    engine::Texture expected = t;
    const Clip clip = Clip::RoundedRect({3.5f, 2, 90, 55}, 12);
    // The clip lies inside the area on every side, so the clip's edge decides which pixels change,
    // and the loop below needs no coverage for the area's own edge.
    const Rect area{1.5f, 1, 94, 59};
    Painter p(t);
    p.SetClip(clip);
    p.Grain(area, cell, 0.06f, 12u);
    const float inv = 1.0f / cell;
    for (int y = 1; y < 60; ++y)
      for (int x = 1; x < 96; ++x) {
        std::uint8_t* px = expected.pixel(x, y);
        const float cx = float(x) + 0.5f, cy = float(y) + 0.5f, cover = ClipCoverage(clip, cx, cy);
        if (px[3] == 0 || cover <= 0) continue;
        const float n = ValueNoise(cx * inv, cy * inv, 12u) * 0.7f + Hash01(x, y, 12u) * 0.3f;
        // The noise n is turned from 0..1 into -1..1 and scaled by strength and coverage. With n =
        // 1 under full cover the factor is 1.06, so a byte of 200 becomes 212.
        const float f = 1.0f + 0.06f * cover * (n * 2.0f - 1.0f);
        for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::clamp(px[k] / 255.0f * f, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    // Alpha is compared as well, so grain may change colour only. A result off by one in a single
    // byte fails.
    EXPECT_TRUE(t.rgba == expected.rgba) << "cell " << cell;
    EXPECT_EQ(t.pixel(40, 30)[0], expected.pixel(40, 30)[0]);
  }
}

}  // namespace
}  // namespace content
