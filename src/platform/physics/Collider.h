// Colliders: the shapes that rays strike and bodies touch. A collider without a rigid body in its
// parents is static (moved only through its transform); with one it is part of that body's shape.
// Engine hooks: OnEnable/OnDisable put it into and take it out of the physics world, so a disabled
// collider, or one on an inactive object, is struck by nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"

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
  Vector3 center;     // in the collider's local space
  Vector3 size;       // box
  float radius = 0;   // sphere, capsule
  float height = 0;   // capsule, caps included
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  const Terrain* terrain = nullptr;
  std::uint64_t terrainRevision = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Read at every physics step (a material's name is read whenever asked).
  std::shared_ptr<PhysicMaterial> material;  // may be null: no name, default surface

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);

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

 protected:
  // Shape setters call this so the next ray cast sees the new shape.
  void ShapeChanged();

 private:
  physics::ColliderEntry* entry_ = nullptr;
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  Vector3 size() const { return size_; }
  void setSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
  }
  ColliderShape shapeDescription() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  void setRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  ColliderShape shapeDescription() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  void setRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  float height() const { return height_; }  // end to end, caps included
  void setHeight(float h) {
    height_ = h;
    ShapeChanged();
  }
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void setDirection(int axis) {
    direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    ShapeChanged();
  }
  ColliderShape shapeDescription() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
