// The Bullet side of the physics world: records of colliders and bodies, the world itself and the
// conversions. Only the physics sources include this header; game code never sees Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerBroadphase.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

class Joint;
class Rigidbody;

namespace physics {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both sides rotate a vector by the same formula, so the components carry over unchanged.
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A fingerprint of a transform and all its parents: `versions` changes when any of them changes,
// `links` when the chain itself does (reparenting).
struct ChainStamp {
  std::uint64_t versions = 0;
  std::uint64_t links = 0;
  bool operator==(const ChainStamp&) const = default;
};
ChainStamp StampOf(const Transform& t);

// Broadphase groups: static colliders meet only dynamic bodies, so resting animals and trees cost
// nothing; triggers meet bodies (dynamic or kinematic), never scenery; the terrain meets only
// dynamic bodies; scenery on a rays-only layer meets nothing (rays ignore groups).
enum Group : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 16,
  kGroupTerrain = 64,
  kGroupRaysOnly = 128,
};

// What a Bullet object's user index says it belongs to.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

struct BodyEntry;

struct ColliderEntry {
  Collider* collider = nullptr;
  std::size_t slot = 0;  // index in WorldState::colliders
  ColliderShape desc;
  Vector3 scale;  // lossy scale the shape was built with
  bool trigger = false;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;  // the terrain's samples, owned here for the heightfield shape
  // Either a standalone object (static collider, trigger, terrain) ...
  std::unique_ptr<btCollisionObject> object;
  // ... or a child of a body's compound shape.
  BodyEntry* body = nullptr;
  int childIndex = -1;
  Rigidbody* ownerBody = nullptr;  // a trigger's body in its parents: it never reports that body
  ChainStamp stamp;
  const Transform* listedUnder = nullptr;  // while resting: where WorldState::partsOf lists it
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  std::size_t slot = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;  // in compound child order
  ChainStamp stamp;
  const Transform* listedUnder = nullptr;  // while resting: where WorldState::partsOf lists it
  Vector3 velocityBeforeStep;
  float sweepRadius = 0;  // continuous detection: radius of the swept probe, 0 when off
  bool inWorld = false;
  // Out of Bullet's world because nothing can touch it (no solid shape, no joint): the step
  // moves it itself, the way Bullet moves a body that touches nothing (StepBallistic).
  bool ballistic = false;
};

// One step of a ballistic body: gravity, damping, forces, motion and falling asleep in Bullet's
// own order and with its own routines.
void StepBallistic(btRigidBody& body, float dt);

struct PairKey {
  const Collider* a = nullptr;
  const Collider* b = nullptr;
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const {
    std::less<const Collider*> before;
    return a != o.a ? before(a, o.a) : before(b, o.b);
  }
};
// A set of pairs as a sorted vector: a step rebuilds it without allocating once it has grown.
using PairSet = std::vector<PairKey>;
inline bool Holds(const PairSet& set, const PairKey& k) { return std::binary_search(set.begin(), set.end(), k); }

// What one pair touches after a step, gathered from its contact manifolds.
struct PairTouch {
  PairKey key;
  Collider* a = nullptr;  // manifold body 0 side
  Collider* b = nullptr;
  float closest = 1e30f;
  std::vector<ContactPoint> points;  // seen from a: normal points from b towards a
};

// One callback found by a step, delivered once the step's bookkeeping is done.
struct StepEvent {
  enum Kind { CollisionEnter, TriggerEnter, TriggerExit } kind;
  Collider* x;
  Collider* y;
  std::vector<ContactPoint> points;  // seen from x
};

// The step's working lists, kept between steps so that a steady scene allocates nothing.
struct StepScratch {
  std::vector<PairTouch> touching;  // the first `used` entries are this step's
  std::size_t used = 0;
  PairSet contacts;
  PairSet overlaps;
  std::vector<StepEvent> events;
  // Fast bodies with their poses before the step, and the bodies that moved in it.
  std::vector<std::pair<BodyEntry*, btTransform>> fast;
  std::vector<BodyEntry*> moved;
};
// Trigger pairs are (trigger, other); contact pairs are ordered by address.
inline PairKey ContactKey(const Collider* x, const Collider* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

// A joint and the Bullet constraint it holds while both of its bodies are in the world.
struct JointEntry {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyEntry* own = nullptr;        // the bodies it holds, while it holds them
  BodyEntry* connected = nullptr;  // null: held to the world
  bool hadConnected = false;       // once held to a body, it never falls back to the world
  bool warned = false;
};

struct PendingExit {
  Collider* receiver;  // in the world (entries are dropped when it leaves)
  Collider* left;
  std::uint64_t leftObject;
};

struct WorldState {
  WorldState();
  ~WorldState();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  TriggerBroadphase broadphase{kGroupTrigger};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  // Entries of colliders and bodies switched off, out of the world: switched on again they come
  // back without building their Bullet objects anew (a pooled copy taken again allocates nothing).
  std::vector<std::unique_ptr<ColliderEntry>> restingColliders;
  std::vector<std::unique_ptr<BodyEntry>> restingBodies;
  PairSet contacts;  // touching pairs
  PairSet overlaps;  // trigger pairs
  StepScratch scratch;
  // Colliders that left a zone by being switched off: the zone hears it at the next step, when the
  // one that left still exists (its object id finds it), so nothing dying is handed out.
  std::vector<PendingExit> pendingExits;
  std::vector<std::unique_ptr<JointEntry>> joints;
  // The colliders and bodies on each object's transform, in the world or resting (switched off):
  // the sync of a moved transform takes them from here rather than testing each of the object's
  // components for its type. A pooled object's list stays while it waits, so it allocates once.
  struct Part {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
  };
  std::unordered_map<const Transform*, std::vector<Part>> partsOf;
};

// The world pose of a transform (no scale), and of a collider's shape (its center applied).
btTransform PoseOf(const Transform& t);
btTransform ShapePoseOf(const Collider& c, const ColliderShape& desc, Vector3 scale);
// The absolute scale a shape is built with.
Vector3 ShapeScaleOf(const Collider& c, const ColliderShape& desc);
// Poses within a millionth of a unit and of a turn are the same: no update, no wake-up.
bool SamePose(const btTransform& a, const btTransform& b);
// A collider's material onto a Bullet object (friction, restitution).
void ApplyMaterial(btCollisionObject& object, const Collider& c);
// The Bullet shape for a description at an absolute scale; a terrain's samples are copied into
// `heights`, which must live as long as the shape. Null when there is nothing to build.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& desc, Vector3 scale, std::vector<float>& heights);
// A capsule's radius and half the length of its straight part, with the scale applied.
void CapsuleDimensions(const ColliderShape& desc, Vector3 scale, float& radius, float& halfSegment);
// The collider a Bullet object (and, for a body's compound, a child index) stands for.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
// The nearest body in the world among the collider's object and its parents.
Rigidbody* NearestBody(const Collider& c, const Rigidbody* skip = nullptr);

}  // namespace physics
}  // namespace engine
