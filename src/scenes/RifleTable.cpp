#include "scenes/RifleTable.h"

#include <cmath>

namespace scenes {

namespace {

// The shop's figures: zoom 2, 4, 6, 6, 8, 10, 12 x; capacity 1, 2, 3, 4, 8, 6, 10 (set by the
// rifle number itself); stability 10, 15, 25, 25, 20, 35, 50 m (less kick up the list).
const RifleFigures kRifles[] = {
    {1, "M 24 - Bolt Action", 0.50f, 0.60f, 1.10f, 2.0f, 0.40f, 5, 10.0f, 1.00f,
     {1.25f, 1.4f, 1.5f, 1.6f, 1.8f, 2.0f}, "rifle_fire1"},
    {2, "Dragunov 2015", 0.45f, 0.50f, 1.00f, 2.2f, 0.36f, 5, 9.0f, 0.95f,
     {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f}, "rifle_fire2"},
    {3, "Magnum - Hunter's Edition", 0.60f, 0.70f, 1.20f, 2.4f, 0.48f, 4, 8.0f, 0.90f,
     {2.0f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f}, "rifle_fire3"},
    {4, "Scar 35 MOD", 0.30f, 0.35f, 0.90f, 1.8f, 0.30f, 4, 7.5f, 1.05f,
     {1.5f, 2.5f, 3.0f, 3.5f, 4.5f, 5.0f, 6.0f}, "rifle_fire4"},
    {5, "Scout SSG 07", 0.35f, 0.40f, 0.90f, 2.0f, 0.34f, 3, 8.5f, 1.00f,
     {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f}, "rifle_fire5"},
    {6, "Badger - Hunter's Riffle", 0.50f, 0.55f, 1.00f, 2.2f, 0.44f, 3, 6.5f, 0.85f,
     {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 9.0f, 10.0f}, "rifle_fire6"},
    {7, "AR 25 - Eliminator Edition", 0.25f, 0.30f, 0.80f, 1.6f, 0.38f, 3, 5.5f, 0.80f,
     {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f}, "rifle_fire7"},
};

}  // namespace

std::span<const RifleFigures> Rifles() { return kRifles; }

std::vector<float> ZoomFieldsOfView(const RifleFigures& rifle, float unzoomedFov) {
  constexpr float kDeg2Rad = 3.14159265f / 180.0f;
  const float halfTan = std::tan(unzoomedFov * 0.5f * kDeg2Rad);
  std::vector<float> fovs;
  fovs.reserve(rifle.magnifications.size());
  for (float m : rifle.magnifications) fovs.push_back(2.0f * std::atan(halfTan / m) / kDeg2Rad);
  return fovs;
}

}  // namespace scenes
