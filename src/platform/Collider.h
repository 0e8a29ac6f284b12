// Colliders: the shapes that rays strike and bodies touch. A collider without a rigid body in its
// parents is static (moved only through its transform); with one it is part of that body's shape.
// Engine hooks: OnEnable/OnDisable put it into and take it out of the physics world, so a disabled
// collider, or one on an inactive object, is struck by nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PhysicMaterial.h"

namespace engine {

class Rigidbody;
class Terrain;
namespace physics {
struct ColliderEntry;
}

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

// What the physics world builds a collider's shape from; it rebuilds when this changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Terrain };
  Kind kind = Kind::Box;
  Vector3 center;        // in the collider's local space
  Vector3 size;          // box
  float radius = 0;      // sphere, capsule
  float height = 0;      // capsule, caps included
  int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
  const Terrain* terrain = nullptr;
  std::uint64_t terrainRevision = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  std::shared_ptr<PhysicMaterial> material;  // may be null: no name, default surface

  // The rigid body this collider belongs to (null for a static collider).
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the collider as the physics world sees it now.
  Bounds bounds() const;
  // True when the world point lies inside the collider's shape (terrain: below its surface).
  bool ContainsPoint(Vector3 worldPoint) const;
  bool inWorld() const { return entry_ != nullptr; }

  virtual ColliderShape shapeDescription() const = 0;
  // Where the physics world places a shape: world position and rotation, and absolute scale.
  struct ShapePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
  };
  ShapePose shapePose(const ColliderShape& desc) const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use: the physics world's record of this collider, null while it is not in the world.
  physics::ColliderEntry* physicsEntry() const { return entry_; }
  void setPhysicsEntry(physics::ColliderEntry* e) { entry_ = e; }

 private:
  physics::ColliderEntry* entry_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  ColliderShape shapeDescription() const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  ColliderShape shapeDescription() const override;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // 0 x, 1 y, 2 z
  ColliderShape shapeDescription() const override;
};

}  // namespace engine
