// The menu's backdrop: a lake among pine-clad hills at dusk.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/LandscapeShapes.h"
#include "content/MenuArt.h"
#include "content/Noise.h"

namespace content {

// A ridge line from noise, closed down to `bottom`; `peaky` sharpens the summits.
std::vector<Vector2> Ridge(float width, float base, float amp, float wavelength, float bottom, std::uint32_t seed,
                           float peaky) {
  std::vector<Vector2> pts;
  // The outline starts and ends 8 pixels outside the picture, so its vertical sides never show.
  for (float x = -8; x <= width + 8; x += 3) {
    float n = Fbm(x / wavelength, 0.37f, 5, seed);
    // Folding the noise around its middle makes creases: 0.5 becomes 1, while 0 and 1 become 0.
    // Those creases are the sharp summits that peaky blends in against the plain, rounded noise.
    float ridge = 1.0f - std::fabs(2.0f * Fbm(x / (wavelength * 0.6f), 5.1f, 3, seed + 77) - 1.0f);
    float h = n * (1.0f - peaky) + ridge * peaky;
    // y grows downwards, so height is subtracted from the base.
    pts.push_back({x, base - amp * h});
  }
  pts.push_back({width + 8, bottom});
  pts.push_back({-8, bottom});
  return pts;
}

// A pine silhouette standing on (x, y): tiers of drooping branches narrowing to the tip.
std::vector<Vector2> Pine(float x, float y, float height, float width, Rng& rng) {
  const int tiers = 7 + int(rng.Unit() * 3);
  const float trunk = height * 0.08f, crownBottom = y - trunk, crown = height - trunk;
  std::vector<Vector2> right;
  for (int i = 0; i < tiers; ++i) {
    float t = float(i + 1) / float(tiers);                    // 0 at the tip, 1 at the bottom tier
    float ty = crownBottom - crown + crown * std::pow(t, 0.95f);
    // The half-width grows from the tip to the full value at the lowest tier, varied a little per
    // tier. With 8 tiers the first has 0.23 of it before that variation.
    float half = width * 0.5f * (0.12f + 0.88f * t) * rng.Range(0.85f, 1.1f);
    right.push_back({x + half, ty});
    // The notch between two branches lies nearer the trunk and higher than the branch's end, which
    // makes the branch droop.
    right.push_back({x + half * 0.3f, ty - crown / float(tiers) * 0.45f});
  }
  std::vector<Vector2> pts;
  pts.push_back({x, crownBottom - crown - height * 0.02f});
  for (const auto& p : right) pts.push_back(p);
  pts.push_back({x + width * 0.04f, crownBottom});
  pts.push_back({x + width * 0.04f, y});
  pts.push_back({x - width * 0.04f, y});
  pts.push_back({x - width * 0.04f, crownBottom});
  // The left side is the right one mirrored about x and walked upwards, so the outline closes at
  // the tip without crossing itself. The shift of up to one pixel breaks the exact symmetry.
  for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back({2 * x - it->x, it->y + rng.Range(-1.0f, 1.0f)});
  return pts;
}

namespace {

// Height of a bank's crest at x, given its end points (smooth shoulder with noise).
float Crest(float x, float x0, float y0, float x1, float y1, std::uint32_t seed, float bump) {
  // Also works with x1 left of x0, as for the right bank, because both differences change sign.
  // Beyond either end the height stays at that end's value; x0 and x1 must differ.
  float t = engine::Mathf::Clamp01((x - x0) / (x1 - x0));
  float s = t * t * (3 - 2 * t);
  // Subtracting 0.5 lets the noise raise as well as lower the crest.
  return y0 + (y1 - y0) * s - bump * (Fbm(x / 90.0f, 1.7f, 4, seed) - 0.5f);
}

// A natural shoreline from a to b: bowed by `bow` and wrinkled by noise, ends fixed.
void AppendShore(std::vector<Vector2>& pts, Vector2 a, Vector2 b, float bow, float wrinkle, std::uint32_t seed) {
  Vector2 d = b - a;
  float len = d.magnitude();
  // Unit normal to the line from a to b, so the two points must not coincide.
  Vector2 n{-d.y / len, d.x / len};
  const int steps = int(len / 6.0f) + 2;
  // Starts at 1 because the caller's outline already ends in a. Since a is passed by value, it may
  // be the last element of pts even though the vector grows here.
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    // The sine is zero at t = 1 and largest halfway, so bow and wrinkles both vanish where the
    // shore must meet its neighbours.
    float env = std::sin(t * engine::Mathf::PI);
    float off = bow * env + wrinkle * env * (Fbm(t * 9.0f, 2.3f, 4, seed) - 0.5f) * 2.0f;
    pts.push_back(a + d * t + n * off);
  }
}

// Mirrors what is above the waterline into the lake, rippled and darkened, with sun glitter.
void Reflect(engine::Texture& t, int waterline, float sunX) {
  const int h = t.height, w = t.width;
  const float depth = float(h - waterline);
  std::vector<std::uint8_t> row(std::size_t(w) * 4);
  for (int y = waterline; y < h; ++y) {
    float d = float(y - waterline);
    float k = d / depth;
    // Reads 1.1 rows up for each row down, which flattens the reflection a little: 100 rows below
    // the waterline shows what is 111 rows above it. The source lies above the waterline, so with
    // a waterline greater than 0 no finished lake row is read back.
    int srcY = std::max(0, waterline - 1 - int(d * 1.1f));
    // The sway grows towards the viewer, from 1.5 pixels at the far shore to 6.5 a hundred rows
    // down.
    float wobbleAmp = 1.5f + d * 0.05f;
    float ripple = ValueNoise(float(y) * 0.35f, 3.0f, 91u);
    for (int x = 0; x < w; ++x) {
      // The noise changes slowly along x and quickly along y, so neighbouring pixels of a row move
      // together while rows slip against each other, as ripples do.
      float wobble = (ValueNoise(float(x) * 0.004f, float(y) * 0.45f, 17u) - 0.5f) * 2.0f * wobbleAmp;
      int sx = std::clamp(x + int(wobble), 0, w - 1);
      const std::uint8_t* s = t.pixel(sx, srcY);
      float dark = 0.78f - 0.3f * k;
      float glitterWidth = float(w) * 0.03f + d * 0.35f;
      float gx = (float(x) - sunX) / glitterWidth;
      // The threshold turns smooth noise into separate flecks, wider than they are tall, inside a
      // column that widens from the sun's position towards the viewer.
      float glitter = std::exp(-gx * gx) * (ValueNoise(float(x) * 0.06f, float(y) * 0.9f, 5u) > 0.62f ? 0.55f : 0.0f) *
                      (1.0f - k * 0.7f);
      float shimmer = (ripple - 0.5f) * 0.08f;
      const float tint[3] = {0.04f, 0.07f, 0.14f};
      const float sun[3] = {1.0f, 0.8f, 0.55f};
      for (int i = 0; i < 3; ++i) {
        // The terms can add up to more than 1, hence the clamp before conversion to a byte.
        float v = s[i] / 255.0f * (dark + shimmer) + tint[i] * 0.25f + sun[i] * glitter;
        row[std::size_t(x) * 4 + std::size_t(i)] = std::uint8_t(std::lround(engine::Mathf::Clamp01(v) * 255.0f));
      }
      row[std::size_t(x) * 4 + 3] = 255;
    }
    std::copy(row.begin(), row.end(), t.pixel(0, y));
  }
}

}  // namespace

// Paints from back to front. A single random sequence runs through stars, clouds, pines and grass,
// so adding or removing one draw changes everything random that follows it.
engine::Texture PaintMenuBackground(int width, int height) {
  engine::Texture t("menubackground", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  const float u = H / 1152.0f;  // detail sizes were tuned at 1536 x 1152
  const int waterline = int(H * 0.64f);
  const float yw = float(waterline);

  p.Clear(Color::black());
  p.FillRect({0, 0, W, yw + 2},
             Brush::Vertical(0, yw,
                             {{0.0f, {0.04f, 0.06f, 0.18f}},
                              {0.4f, {0.17f, 0.14f, 0.36f}},
                              {0.7f, {0.62f, 0.34f, 0.44f}},
                              {0.88f, {0.96f, 0.58f, 0.40f}},
                              {1.0f, {1.0f, 0.76f, 0.46f}}}));

  // Stars fade out towards the glow of the horizon.
  Rng rng(7);
  for (int i = 0; i < 220; ++i) {
    // The power crowds stars towards the top: 0.25 becomes 0.125. They stay in the upper half of
    // the sky, and their opacity reaches zero at its lower limit.
    float x = rng.Unit() * W, y = std::pow(rng.Unit(), 1.5f) * yw * 0.5f;
    float a = (1.0f - y / (yw * 0.5f)) * rng.Range(0.25f, 1.0f);
    float r = rng.Range(0.6f, 1.7f) * u;
    p.FillCircle({x, y}, r, Color{1.0f, 0.96f, 0.9f, a});
    if (r > 1.5f * u) p.FillCircle({x, y}, r * 3.5f, Color{1.0f, 0.9f, 0.8f, a * 0.12f});
  }

  // The low sun and its glow.
  // It sits in a notch of the far range, half set.
  Vector2 sun{W * 0.415f, H * 0.5f};
  float glowRx = W * 0.55f, glowRy = H * 0.3f;
  p.FillEllipse(sun, glowRx, glowRy,
                Brush::Radial(sun, glowRx,
                              {{0.0f, {1.0f, 0.9f, 0.65f, 0.85f}},
                               {0.25f, {1.0f, 0.7f, 0.4f, 0.35f}},
                               {1.0f, {1.0f, 0.55f, 0.35f, 0.0f}}},
                              glowRy / glowRx));
  p.FillCircle(sun, H * 0.032f, Color{1.0f, 0.96f, 0.82f});

  // Thin clouds lit from below.
  for (int i = 0; i < 9; ++i) {
    float cy = yw * rng.Range(0.32f, 0.62f);
    float cx = rng.Unit() * W, rx = W * rng.Range(0.08f, 0.22f), ry = H * rng.Range(0.005f, 0.011f);
    // Maps the clouds' height range, 0.32 to 0.62 of the sky, to 0 to 1, so lower clouds take the
    // warmer colour.
    float warm = (cy / yw - 0.32f) / 0.3f;
    Color c = Color::Lerp({0.55f, 0.4f, 0.62f, 0.45f}, {1.0f, 0.62f, 0.45f, 0.5f}, warm);
    for (int k = 0; k < 3; ++k) {
      Vector2 at{cx + rx * rng.Range(-0.5f, 0.5f), cy + ry * rng.Range(-1.5f, 1.5f)};
      float r = rx * rng.Range(0.5f, 1.0f);
      Color edge = c;
      // Keeps the cloud's own colour at zero opacity, so the edge fades without a dark fringe.
      edge.a = 0;
      p.FillEllipse(at, r, ry * 1.6f, Brush::Radial(at, r, {{0.0f, c}, {0.6f, c}, {1.0f, edge}}, ry * 1.6f / r));
    }
  }

  // Far mountains in haze, then nearer hills, all standing on the far shore.
  auto far = Ridge(W, yw - H * 0.06f, H * 0.2f, 260.0f * u, yw + 2, 11u, 0.55f);
  p.FillPolygon(far, Brush::Vertical(yw - H * 0.26f, yw,
                                     {{0.0f, {0.34f, 0.26f, 0.46f}}, {1.0f, {0.62f, 0.44f, 0.52f}}}));
  auto mid = Ridge(W, yw - H * 0.005f, H * 0.1f, 180.0f * u, yw + 2, 23u, 0.25f);
  p.FillPolygon(mid, Brush::Vertical(yw - H * 0.1f, yw,
                                     {{0.0f, {0.17f, 0.13f, 0.25f}}, {1.0f, {0.28f, 0.2f, 0.32f}}}));
  // Tiny pines along the far shore, so the lake mirrors them too.
  const Color farPine{0.1f, 0.08f, 0.16f};
  for (float x = W * 0.3f; x < W * 0.85f; x += rng.Range(5.0f, 16.0f) * u) {
    float h = H * rng.Range(0.018f, 0.04f);
    p.FillPolygon(Pine(x, yw + 1, h, h * 0.42f, rng), farPine);
  }

  // Must come after everything the lake mirrors and before the near banks: it replaces all rows
  // from the waterline down and would erase them.
  Reflect(t, waterline, sun.x);

  // Near banks: left shoulder and a bigger right one, then the meadow in front.
  const Color bankTop{0.12f, 0.11f, 0.17f}, bankBottom{0.03f, 0.04f, 0.05f};
  std::vector<Vector2> left;
  // The crest ends slightly below the waterline, so the bank's tip dips into the lake.
  for (float x = 0; x <= W * 0.44f; x += 4) left.push_back({x, Crest(x, 0, yw - H * 0.14f, W * 0.44f, yw + H * 0.012f, 31u, H * 0.03f)});
  AppendShore(left, left.back(), {W * 0.14f, H * 0.9f}, W * 0.05f, W * 0.02f, 51u);
  left.push_back({W * 0.1f, H});
  left.push_back({0, H});
  p.FillPolygon(left, Brush::Vertical(yw - H * 0.14f, H, {{0.0f, bankTop}, {0.5f, bankBottom}}));
  std::vector<Vector2> right;
  for (float x = W; x >= W * 0.58f; x -= 4) right.push_back({x, Crest(x, W, yw - H * 0.2f, W * 0.58f, yw + H * 0.012f, 37u, H * 0.035f)});
  // The bow is negative because the normal points left on this side too; both shores thus curve
  // back into their banks and leave the lake wider.
  AppendShore(right, right.back(), {W * 0.82f, H * 0.9f}, -W * 0.05f, W * 0.02f, 53u);
  right.push_back({W * 0.86f, H});
  right.push_back({W, H});
  p.FillPolygon(right, Brush::Vertical(yw - H * 0.2f, H, {{0.0f, bankTop}, {0.5f, bankBottom}}));

  std::vector<Vector2> meadow;
  // The meadow's upper edge lies between 0.87 and 0.9 of the height for noise from 0 to 1,
  // covering the points where both shores end.
  for (float x = -4; x <= W + 4; x += 4) meadow.push_back({x, H * 0.9f - H * 0.03f * Fbm(x / 140.0f, 9.0f, 4, 41u)});
  meadow.push_back({W + 4, H});
  meadow.push_back({-4, H});
  p.FillPolygon(meadow, Brush::Vertical(H * 0.86f, H, {{0.0f, {0.04f, 0.05f, 0.05f}}, {1.0f, {0.01f, 0.015f, 0.02f}}}));
  const Color grass{0.03f, 0.04f, 0.04f};
  for (int i = 0; i < 700; ++i) {
    float x = rng.Unit() * W, base = H * 0.93f + rng.Unit() * H * 0.07f;
    float len = H * rng.Range(0.012f, 0.04f);
    p.Line({x, base}, {x + rng.Range(-0.4f, 0.4f) * len, base - len}, rng.Range(1.2f, 2.6f) * u, grass);
  }

  // Pines on the banks, the tallest at the edges.
  const Color pine{0.025f, 0.04f, 0.045f};
  struct Stand {
    float x0, x1, tallest;
  };
  // The ranges run slightly past the picture's sides, so some pines are cut off by the frame.
  const Stand stands[] = {{-0.02f, 0.3f, 0.5f}, {0.64f, 1.02f, 0.56f}};
  for (const auto& s : stands) {
    for (int i = 0; i < 11; ++i) {
      float x = W * rng.Range(s.x0, s.x1);
      float edge = std::min(std::fabs(x / W - 0.0f), std::fabs(x / W - 1.0f));
      // Height falls with distance from the nearer side: at 0.3 of the width the factor is 0.52,
      // at the very edge 1.
      float h = H * s.tallest * (1.0f - edge * 1.6f) * rng.Range(0.65f, 1.0f);
      // Repeats the arguments that drew the two banks, seeds included. If a bank changes without
      // this line, its pines float above it or sink into it.
      float ground = x < W * 0.5f ? Crest(x, 0, yw - H * 0.14f, W * 0.44f, yw + H * 0.012f, 31u, H * 0.03f)
                                  : Crest(x, W, yw - H * 0.2f, W * 0.58f, yw + H * 0.012f, 37u, H * 0.035f);
      if (h < H * 0.05f) continue;
      // The foot goes 0.02 of the height below the crest, so a trunk on a slope shows no gap
      // beneath it.
      p.FillPolygon(Pine(x, ground + H * 0.02f, h, h * 0.36f, rng), pine);
    }
  }

  // Vignette and a little grain against banding.
  p.FillRect({0, 0, W, H}, Brush::Radial({W * 0.5f, H * 0.45f}, W * 0.75f,
                                         {{0.55f, {0, 0, 0, 0}}, {1.0f, {0, 0, 0, 0.5f}}}, H / W * 1.1f));
  // Comes last so that no later fill covers the grain; its fixed seed repeats the same pattern on
  // each run.
  p.Grain({0, 0, W, H}, 2.5f * u, 0.035f, 3u);
  return t;
}

}  // namespace content
