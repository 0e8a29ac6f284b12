/*
 * Holds the rifle table and turns a row's magnifications into camera angles. Rifles gives
 * read-only access to the rows, which stand in order of their number, and ZoomFieldsOfView takes
 * one such row and computes one field of view for each of its scope steps.
 */
#include "scenes/RifleTable.h"

#include <cmath>

namespace scenes {

namespace {

// The shop's figures: zoom 2, 4, 6, 6, 8, 10, 12 x; capacity 1, 2, 3, 4, 8, 6, 10 (set by the
// rifle number itself); stability 10, 15, 25, 25, 20, 35, 50 m (less kick up the list).
const RifleFigures kRifles[] = {
    {.number = 1, .name = "M 24 - Bolt Action",
     .fireRate = 0.50f, .cooldownTime = 0.60f, .boltSeconds = 1.10f, .reloadSeconds = 2.0f, .shootSeconds = 0.40f,
     .clipSize = 5, .kickPower = 10.0f, .mouseSensitive = 1.00f,
     .magnifications = {1.25f, 1.4f, 1.5f, 1.6f, 1.8f, 2.0f}, .fireSound = "rifle_fire1"},
    {.number = 2, .name = "Dragunov 2015",
     .fireRate = 0.45f, .cooldownTime = 0.50f, .boltSeconds = 1.00f, .reloadSeconds = 2.2f, .shootSeconds = 0.36f,
     .clipSize = 5, .kickPower = 9.0f, .mouseSensitive = 0.95f,
     .magnifications = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f}, .fireSound = "rifle_fire2"},
    {.number = 3, .name = "Magnum - Hunter's Edition",
     .fireRate = 0.60f, .cooldownTime = 0.70f, .boltSeconds = 1.20f, .reloadSeconds = 2.4f, .shootSeconds = 0.48f,
     .clipSize = 4, .kickPower = 8.0f, .mouseSensitive = 0.90f,
     .magnifications = {2.0f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f}, .fireSound = "rifle_fire3"},
    {.number = 4, .name = "Scar 35 MOD",
     .fireRate = 0.30f, .cooldownTime = 0.35f, .boltSeconds = 0.90f, .reloadSeconds = 1.8f, .shootSeconds = 0.30f,
     .clipSize = 4, .kickPower = 7.5f, .mouseSensitive = 1.05f,
     .magnifications = {1.5f, 2.5f, 3.0f, 3.5f, 4.5f, 5.0f, 6.0f}, .fireSound = "rifle_fire4"},
    {.number = 5, .name = "Scout SSG 07",
     .fireRate = 0.35f, .cooldownTime = 0.40f, .boltSeconds = 0.90f, .reloadSeconds = 2.0f, .shootSeconds = 0.34f,
     .clipSize = 3, .kickPower = 8.5f, .mouseSensitive = 1.00f,
     .magnifications = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f}, .fireSound = "rifle_fire5"},
    {.number = 6, .name = "Badger - Hunter's Riffle",
     .fireRate = 0.50f, .cooldownTime = 0.55f, .boltSeconds = 1.00f, .reloadSeconds = 2.2f, .shootSeconds = 0.44f,
     .clipSize = 3, .kickPower = 6.5f, .mouseSensitive = 0.85f,
     .magnifications = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 9.0f, 10.0f}, .fireSound = "rifle_fire6"},
    {.number = 7, .name = "AR 25 - Eliminator Edition",
     .fireRate = 0.25f, .cooldownTime = 0.30f, .boltSeconds = 0.80f, .reloadSeconds = 1.6f, .shootSeconds = 0.38f,
     .clipSize = 3, .kickPower = 5.5f, .mouseSensitive = 0.80f,
     .magnifications = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f}, .fireSound = "rifle_fire7"},
};

}  // namespace

// Nothing is copied: the span looks straight into the static table.
std::span<const RifleFigures> Rifles() { return kRifles; }

// The result keeps the order of the magnifications, so the same index means the same scope step in
// both lists. Magnifications must be above zero and the unzoomed angle below 180 degrees for the
// results to make sense.
std::vector<float> ZoomFieldsOfView(const RifleFigures& rifle, float unzoomedFov) {
  constexpr float kDeg2Rad = 3.14159265f / 180.0f;
  // Half the unzoomed view as a tangent, about 0.577 for 60 degrees. It is the same for every
  // step, so it is worked out once.
  const float halfTan = std::tan(unzoomedFov * 0.5f * kDeg2Rad);
  std::vector<float> fovs;
  fovs.reserve(rifle.magnifications.size());
  // Image size goes with the tangent, not with the angle. At 60 degrees and 2x, 0.577 / 2 gives a
  // half-angle of about 16.1 and a view of 32.2 degrees, where halving the angle would give 30. A
  // magnification of 1 returns the unzoomed view.
  for (float m : rifle.magnifications) fovs.push_back(2.0f * std::atan(halfTan / m) / kDeg2Rad);
  return fovs;
}

}  // namespace scenes
