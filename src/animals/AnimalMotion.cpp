/*
 * Moves, turns, grounds and animates an animal through its Transform and Animation, keeping no
 * state between calls. Turning and moving scale with the frame time, so they are meant to be
 * called once per frame. StepTowards handles heading and position together, Ground then fits the
 * height, and PlayMoving builds on Play to match a clip's pace to the speed.
 */
#include "animals/AnimalMotion.h"

#include <algorithm>

#include "platform/core/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/core/Time.h"

using namespace engine;

namespace animals {

namespace {

// The probe starts this far above the feet, so ground that rose under a moving animal is found.
constexpr float kProbeAbove = 1.5f;
// Measured from the raised start, so the ray reaches 58.5 below the feet.
constexpr float kProbeLength = 60.0f;
constexpr int kGroundMask =
    LayerMask::AllExcept({LayerMask::kIgnoreRaycastLayer, LayerMask::kWaterLayer, kAnimalLayer, kWaterSurfaceLayer});
// How quickly a stepping animal turns to its new goal.
constexpr float kFaceRate = 8.0f;
// A stride played beyond these paces looks wrong whatever the feet do.
constexpr float kSlowestPace = 0.3f, kFastestPace = 3.0f;

void TurnTo(Transform& self, Vector3 direction, float rate) {
  // A direction shorter than 0.0001 gives no usable heading, so the rotation stays as it is.
  if (direction.sqrMagnitude() < 1e-8f) return;
  Quaternion goal = Quaternion::LookRotation(direction);
  // Covers a share of the remaining turn: rate 8 in a 0.02 second frame closes 16 percent of it,
  // so turning slows near the goal.
  self.setRotation(Quaternion::Slerp(self.rotation(), goal, rate * Time::deltaTime()));
}

}  // namespace

void TurnTowards(Transform& self, Vector3 point, float rate) {
  Vector3 d = point - self.position();
  d.y = 0;
  TurnTo(self, d, rate);
}

void TurnTowardsInFlight(Transform& self, Vector3 point, float rate) { TurnTo(self, point - self.position(), rate); }

void Advance(Transform& self, float speed) {
  self.setPosition(self.position() + self.forward() * (speed * Time::deltaTime()));
}

// Only the turn ignores height; the step itself goes straight to the goal in all three axes.
void StepTowards(Transform& self, Vector3 goal, float speed) {
  Vector3 from = self.position();
  Vector3 d = goal - from;
  d.y = 0;
  TurnTo(self, d, kFaceRate);
  self.setPosition(Vector3::MoveTowards(from, goal, speed * Time::deltaTime()));
}

// Colliders come first and the terrain is the fallback. On false, `height` is left unchanged.
bool GroundHeight(Vector3 at, float& height) {
  RaycastHit hit;
  if (Physics::Raycast(at + Vector3{0, kProbeAbove, 0}, Vector3::down(), hit, kProbeLength, kGroundMask,
                       QueryTriggerInteraction::Ignore)) {
    height = hit.point.y;
    return true;
  }
  if (const Terrain* terrain = Terrain::activeTerrain()) {
    height = terrain->SampleHeight(at);
    return true;
  }
  return false;
}

bool Ground(Transform& self) {
  Vector3 p = self.position();
  float h = 0;
  if (!GroundHeight(p, h)) return false;
  // Writes the position only when the height differs, and keeps x and z.
  if (p.y != h) self.setPosition({p.x, h, p.z});
  return true;
}

void Play(Animation* animation, std::string_view clip) {
  if (!animation) return;
  // Only a clip at full weight is left alone; one still blending in is cross-faded again.
  if (AnimationState* s = animation->state(clip); s && s->enabled && s->weight >= 1) return;
  animation->CrossFade(clip, kClipBlend);
}

void PlayMoving(Animation* animation, std::string_view clip, float speed) {
  if (!animation) return;
  Play(animation, clip);
  AnimationState* s = animation->state(clip);
  if (!s) return;
  float stride = s->clip().groundSpeed;
  // A speed of 4 on a stride of 2 plays at 2.0, and 6 on 1.5 would be 4 but is held to 3. A clip
  // without a stride plays at normal pace, which also avoids dividing by zero.
  s->speed = stride > 0 ? std::clamp(speed / stride, kSlowestPace, kFastestPace) : 1.0f;
}

std::string_view CurrentClip(const Animation& animation) {
  std::string_view best;
  // Starts below zero so that a clip just beginning its blend at weight 0 still counts. On equal
  // weights the later state wins.
  float weight = -1;
  for (const auto& state : animation.states()) {
    if (!state->enabled || !state->fadingIn() || state->weight < weight) continue;
    best = state->name();
    weight = state->weight;
  }
  return best;
}

}  // namespace animals
