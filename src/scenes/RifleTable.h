// The seven rifles of a hunt as scene data, one row each: pace, scope steps, magazine, recoil,
// look sensitivity and sounds. Rifle N is the one the gun shop stores under "Gun" = N; its
// figures follow the shop's (more zoom, power and stability up the list).
#pragma once

#include <span>
#include <vector>

namespace scenes {

struct RifleFigures {
  int number;
  const char* name;  // as the gun shop shows it
  float fireRate;       // seconds at least between two shots
  float cooldownTime;   // seconds after a shot before the next can leave
  float boltSeconds;    // length of the bolt motion (rechambering takes 0.9 of it)
  float reloadSeconds;  // length of the reload motion
  float shootSeconds;   // length of the kick
  int clipSize;         // bolt cycles per magazine
  float kickPower;      // recoil pitch handed to the view per shot
  float mouseSensitive;  // look sensitivity with the scope off
  // Magnification of every scope step, rising to the shop's zoom figure.
  std::vector<float> magnifications;
  const char* fireSound;
};

std::span<const RifleFigures> Rifles();

// The unzoomed view of a level, in degrees.
inline constexpr float kViewFieldOfView = 60;

// Scope steps as fields of view: a magnification m narrows the view so its half-angle's tangent
// is 1/m of the unzoomed one.
std::vector<float> ZoomFieldsOfView(const RifleFigures& rifle, float unzoomedFov = kViewFieldOfView);

}  // namespace scenes
