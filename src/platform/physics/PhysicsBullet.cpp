// Helpers shared by the physics sources: conversions, fingerprints, shapes and the Bullet world.
#include "platform/physics/PhysicsBullet.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace engine {
namespace physics {

namespace {

// Touching surfaces take the average of both materials, so a bouncy shell bounces off plain ground.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

constexpr float kPoseEpsilon = 1e-6f;

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms, 4.4 MB written at
// start; a hunt's bodies touch in a handful of places at once, and past the pools Bullet takes
// from the heap.
btDefaultCollisionConstructionInfo HuntSizedPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(qa.dot(qb)) > 1.0f - 1e-7f;
}

void ApplyMaterial(btCollisionObject& object, const Collider& c) {
  float friction = 0.6f, bounce = 0.0f;
  if (c.material) {
    friction = c.material->friction;
    bounce = c.material->bounciness;
  }
  object.setFriction(friction);
  object.setRestitution(std::clamp(bounce, 0.0f, 1.0f));
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& d, Vector3 scale, std::vector<float>& heights) {
  constexpr float kMin = 1e-4f;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(d.size, scale) * 0.5f;
      half = {std::max(std::fabs(half.x), kMin), std::max(std::fabs(half.y), kMin), std::max(std::fabs(half.z), kMin)};
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(
          std::max(std::fabs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMin));
    case ColliderShape::Kind::Capsule: {
      float radius, halfSegment;
      CapsuleDimensions(d, scale, radius, halfSegment);
      radius = std::max(radius, kMin);
      if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, halfSegment * 2.0f);
      if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, halfSegment * 2.0f);
      return std::make_unique<btCapsuleShape>(radius, halfSegment * 2.0f);
    }
    case ColliderShape::Kind::Terrain: {
      constexpr int kRayPatchCells = 4;
      const Terrain* t = d.terrain;
      if (!t || t->resolution() < 2) return nullptr;
      heights = t->heights();
      int n = t->resolution();
      // Padding both bounds alike keeps the shape's centre where shapeDescription put it.
      auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, heights.data(), t->minHeight() - 0.01f,
                                                               t->maxHeight() + 0.01f, 1, false);
      shape->setLocalScaling(btVector3(t->width() / float(n - 1), 1.0f, t->length() / float(n - 1)));
      // Height bounds over patches of 4 x 4 cells: a ray skips every patch it passes above, so
      // a shot over the land tests few triangles (Bullet's own 16 x 16 patches let most through).
      shape->buildAccelerator(kRayPatchCells);
      return shape;
    }
  }
  return nullptr;
}

ChainStamp StampOf(const Transform& t) {
  auto mix = [](std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  };
  ChainStamp s{0x9E3779B97F4A7C15ull, 0x9E3779B97F4A7C15ull};
  for (const Transform* p = &t; p; p = p->parent()) {
    auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
    s.links = mix(s.links ^ address);
    s.versions = mix(s.versions ^ p->version() ^ (address << 1));
  }
  return s;
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
  if (object->getUserIndex() == kKindBody) {
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && std::size_t(childIndex) < b->children.size())
      return b->children[std::size_t(childIndex)]->collider;
    if (b->children.size() == 1) return b->children.front()->collider;
  }
  return nullptr;
}

Rigidbody* NearestBody(const Collider& c, const Rigidbody* skip) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb != skip && rb->physicsEntry()) return rb;
  return nullptr;
}

WorldState::WorldState()
    : config(HuntSizedPools()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  world.setGravity(btVector3(0, -9.81f, 0));
  // We refresh the boxes of what we move ourselves; Bullet refreshes its moving bodies.
  world.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
  // Take everything out of the world before the objects go.
  for (auto& j : joints) {
    if (j->constraint) world.removeConstraint(j->constraint.get());
    j->joint->setPhysicsEntry(nullptr);
  }
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
  for (auto& e : colliders)
    if (e->object && e->object->getBroadphaseHandle()) world.removeCollisionObject(e->object.get());
  for (auto& e : colliders) e->collider->setPhysicsEntry(nullptr);
  for (auto& b : bodies) b->rigidbody->setPhysicsEntry(nullptr);
}

}  // namespace physics
}  // namespace engine
