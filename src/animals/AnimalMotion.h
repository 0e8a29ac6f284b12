// How every animal moves: turning towards a point at a rate, advancing along its heading, stepping
// straight at a goal, standing on the ground under it, and its clips (a short blend between them;
// walks and runs played at the pace of their stride so the feet do not slide).
#pragma once

#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace animals {

// The layer of the animals' own colliders: the ground probe looks through it.
inline constexpr int kAnimalLayer = 9;
// The layer of the lakes' strikeable surface: a bullet stops on it, an animal that wades in
// stands on the bed beneath (the ground probe looks through it too).
inline constexpr int kWaterSurfaceLayer = 10;
// A clip change blends over this long instead of snapping.
inline constexpr float kClipBlend = 0.15f;

// Turns towards the point by rate x frame time of the way; level (the height of the point ignored).
void TurnTowards(engine::Transform& self, engine::Vector3 point, float rate);
// The same with climb and descent (birds).
void TurnTowardsInFlight(engine::Transform& self, engine::Vector3 point, float rate);
// Moves along its own forward direction by speed x frame time.
void Advance(engine::Transform& self, float speed);
// Steps straight at the goal by at most speed x frame time (landing on it exactly) and turns to
// face it quickly but not at once.
void StepTowards(engine::Transform& self, engine::Vector3 goal, float speed);
// Puts the animal's feet on the ground under it: a ray down through everything but the animals,
// else the active terrain. False when there is no ground under it at all.
bool Ground(engine::Transform& self);
// The ground's height under a point, as Ground sees it; false when there is none.
bool GroundHeight(engine::Vector3 at, float& height);

// Plays a clip (blending from the last one); a clip already playing carries on.
void Play(engine::Animation* animation, std::string_view clip);
// Plays a walk or run at the pace that matches the speed to its stride.
void PlayMoving(engine::Animation* animation, std::string_view clip, float speed);
// The clip the animal is playing or blending into (the heaviest such), or "".
std::string_view CurrentClip(const engine::Animation& animation);

}  // namespace animals
