/*
 * Computes two small textures once, in the constructor; each Add then turns the time it is given
 * into quads, a dark backdrop first and the spokes blended over it. No animation state is kept
 * between calls. PlaceSpinner alone decides position and size, in pixels from the top-left corner.
 */
#include "device/BusySpinner.h"

#include <algorithm>
#include <cmath>

namespace device {

namespace {

// Coverage from a signed distance in pixels: a one-pixel soft edge.
std::uint8_t Coverage(float distance) {
  // Distance is negative inside the shape: -0.5 gives 255, 0 on the outline gives 128, 0.5 or more
  // gives 0.
  return std::uint8_t(std::lround(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f));
}

engine::Texture MakeSpoke() {
  engine::Texture t("busy spoke", 16, 64);
  const float r = 8.0f;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // The nearest point on the spoke's middle line, held to 8..56, so that both ends come out
      // round.
      const float cy = std::clamp(py, r, float(t.height) - r);
      const float d = std::hypot(px - r, py - cy) - (r - 0.5f);
      std::uint8_t* p = t.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = Coverage(d);
    }
  return t;
}

engine::Texture MakeBackdrop() {
  engine::Texture t("busy backdrop", 128, 128);
  const float half = 64.0f, radius = 28.0f;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Folds the four corners into one, measured from the centre of its rounding circle.
      const float qx = std::fabs(float(x) + 0.5f - half) - (half - radius - 0.5f);
      const float qy = std::fabs(float(y) + 0.5f - half) - (half - radius - 0.5f);
      const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
      std::uint8_t* p = t.pixel(x, y);
      p[0] = p[1] = p[2] = 20;
      p[3] = Coverage(d);
    }
  return t;
}

}  // namespace

SpinnerPlacement PlaceSpinner(SpinnerSize size, int screenWidth, int screenHeight) {
  const float shortSide = float(std::max(1, std::min(screenWidth, screenHeight)));
  if (size == SpinnerSize::Large) {
    return {{float(screenWidth) * 0.5f, float(screenHeight) * 0.5f}, std::clamp(shortSide * 0.07f, 20.0f, 140.0f)};
  }
  const float radius = std::clamp(shortSide * 0.035f, 12.0f, 60.0f);
  // The backdrop reaches 1.45 radii from the centre, half of the 2.9 in Add, so the two factors
  // must change together. At 1920x1080 the radius is 37.8 and the inset 87.21, leaving 32.4 pixels
  // free.
  const float inset = radius * 1.45f + shortSide * 0.03f;
  return {{float(screenWidth) - inset, float(screenHeight) - inset}, radius};
}

BusySpinner::BusySpinner() : spoke_(MakeSpoke()), backdrop_(MakeBackdrop()) {}

void BusySpinner::Add(QuadBatch& batch, TextureCache& textures, SpinnerSize size, int screenWidth, int screenHeight,
                      double seconds) const {
  const SpinnerPlacement at = PlaceSpinner(size, screenWidth, screenHeight);
  const float r = at.radius;
  const float box = r * 2.9f;
  batch.Add(textures.Get(backdrop_), {at.centre.x - box * 0.5f, at.centre.y - box * 0.5f, box, box}, {},
            engine::Color(1, 1, 1, 0.6f));

  const GLuint spoke = textures.Get(spoke_);
  // At 1.25 s, 15 steps wrap to spoke 3. Negative time counts as 0, so the head is never a
  // negative index.
  const int head = int(std::fmod(std::max(0.0, seconds) * kSpokes, double(kSpokes)));
  const float inner = r * 0.42f, outer = r, half = r * 0.11f;
  for (int i = 0; i < kSpokes; ++i) {
    const float angle = float(i) * (2.0f * engine::Mathf::PI / kSpokes);
    const engine::Vector2 d{std::sin(angle), -std::cos(angle)};  // clockwise from twelve o'clock, y down
    const engine::Vector2 n{-d.y, d.x};
    const engine::Vector2 corners[4] = {at.centre + d * outer - n * half, at.centre + d * outer + n * half,
                                        at.centre + d * inner + n * half, at.centre + d * inner - n * half};
    // Adding kSpokes keeps the remainder from going negative: with head 3, spoke 4 is 11 behind
    // and gets alpha 0.25.
    const int behind = (head - i + kSpokes) % kSpokes;  // 0 = the head
    const float alpha = 1.0f - 0.75f * float(behind) / float(kSpokes - 1);
    batch.AddCorners(spoke, corners, {}, engine::Color(1, 1, 1, alpha));
  }
}

}  // namespace device
