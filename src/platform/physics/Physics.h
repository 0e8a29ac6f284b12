// Ray casts, gravity and the records handed to collision callbacks, over the running engine's
// physics world. Rays skip trigger zones unless asked: a zone is not a surface a bullet or a
// ground probe should stop at.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;


enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers decides
  Ignore,
  Collide,
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;                  // unit length, facing the ray's origin
  float distance = 0;              // from the ray's origin to the point
  Rigidbody* rigidbody = nullptr;  // the body the struck collider belongs to, if any
  Transform* transform = nullptr;  // the body's transform when there is a body, else the collider's
  bool isTerrain = false;          // the struck collider is a terrain's heightfield
  GameObject* gameObject() const;  // the object of `transform`
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // pointing from the other collider towards this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter: everything is about the other party.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other's velocity minus this one's, just before the step in which they met.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
  static constexpr int kAllLayers = LayerMask::kAllLayers;

  // The default for QueryTriggerInteraction::UseGlobal (false: rays pass through triggers).
  static bool queriesHitTriggers;

  static Vector3 gravity();
  static void setGravity(Vector3 g);

  // The nearest collider on the ray within maxDistance whose object's layer is in the mask.
  // A collider that contains the ray's origin is not struck. An infinite distance reaches the
  // far side of everything in the world.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // Every collider on the ray, one hit each (its nearest), sorted NEAREST FIRST. (Bullet reports
  // all-hits results in no particular order; we sort them.)
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into `hits` (emptied first), whose room serves again: a caller that keeps it casts
  // without allocating.
  static void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
  }

  // Pushes transform changes into the world now (queries and steps do this themselves).
  static void SyncTransforms();

  // Layers that only rays meet: a body passes through the solid colliders there that have no body
  // of their own (a water surface stops a bullet, a falling bird sinks through it). Zones on such
  // a layer still hear bodies. A collider takes its layer's rule when it enters the world and
  // whenever the rule changes.
  static void SetRaysOnly(int layer, bool raysOnly = true);
  static bool IsRaysOnly(int layer);
  static int raysOnlyLayers();
};

}  // namespace engine
