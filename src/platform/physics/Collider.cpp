/*
 * Describes collider shapes, places them in the world and answers point and bounds queries from
 * those descriptions. Each subclass fills a ColliderShape; shapePose turns it into a position, a
 * rotation and an absolute scale, which ContainsPoint and bounds share. Those two work from the
 * current transform and do not use entry_. OnEnable and OnDisable enter and leave the physics
 * world, and setters reach it through ShapeChanged.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

// Expects an absolute scale, as shapePose returns. Radius 0.5 and height 2 along y under scale (2,
// 3, 1) give radius 0.5 * 2 = 1 and half segment 2 * 3 * 0.5 - 1 = 2. A height shorter than the
// two caps gives 0, which leaves a sphere.
void physics::CapsuleDimensions(const ColliderShape& desc, Vector3 scale, float& radius, float& halfSegment) {
  int axis = std::clamp(desc.direction, 0, 2);
  float along = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
  float across =
      axis == 0 ? std::max(scale.y, scale.z) : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
  radius = std::fabs(desc.radius) * across;
  halfSegment = std::max(0.0f, std::fabs(desc.height) * along * 0.5f - radius);
}

Collider::~Collider() {
  // Also when switched off: its kept Bullet objects go with it.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
  entry_ = nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (!entry_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkChanged();
}

// Unlike the destructor this passes true, so the Bullet objects are kept while the collider is
// off.
void Collider::OnDisable() {
  if (!entry_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this, true);
}

// In the world the entry's body record decides, and an entry without one means static; outside it
// NearestBody looks the body up.
Rigidbody* Collider::attachedRigidbody() const {
  if (entry_) return entry_->body ? entry_->body->rigidbody : nullptr;
  return physics::NearestBody(*this);
}

Collider::ShapePose Collider::shapePose(const ColliderShape& desc) const {
  if (desc.kind == ColliderShape::Kind::Terrain) {
    // Terrains neither turn nor scale; the heightfield sits on its terrain's corner.
    Vector3 corner = desc.terrain ? desc.terrain->transform().position() : transform().position();
    return {corner + desc.center, Quaternion::identity(), Vector3::one()};
  }
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  Quaternion rotation = t.rotation();
  // The centre uses the signed scale but the size the absolute one: unrotated, centre x 1 under
  // scale x -2 sits at offset -2, with scale 2.
  return {t.position() + rotation * Vector3::Scale(scale, desc.center), rotation, Abs(scale)};
}

bool Collider::ContainsPoint(Vector3 p) const {
  ColliderShape desc = shapeDescription();
  if (desc.kind == ColliderShape::Kind::Terrain) {
    const Terrain* terrain = desc.terrain;
    return terrain && terrain->ContainsXZ(p) && p.y < terrain->SampleHeight(p);
  }
  ShapePose pose = shapePose(desc);
  // Undoes position and rotation but not scale, so the tests below compare world lengths.
  Vector3 local = Quaternion::Inverse(pose.rotation) * (p - pose.position);
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Abs(Vector3::Scale(desc.size, pose.scale)) * 0.5f;
      return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
    }
    case ColliderShape::Kind::Sphere: {
      // The largest axis scales the radius, so the sphere stays round: radius 0.5 under (1, 3, 2)
      // becomes 1.5.
      float r = std::fabs(desc.radius) * MaxOf(pose.scale);
      return local.sqrMagnitude() <= r * r;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      float r, half;
      physics::CapsuleDimensions(desc, pose.scale, r, half);
      float along = axis == 0 ? local.x : (axis == 1 ? local.y : local.z);
      // Becomes the nearest point on the capsule's middle segment; the distance to it covers both
      // cylinder and caps.
      Vector3 onAxis;
      (axis == 0 ? onAxis.x : axis == 1 ? onAxis.y : onAxis.z) = std::clamp(along, -half, half);
      return (local - onAxis).sqrMagnitude() <= r * r;
    }
    case ColliderShape::Kind::Terrain:
      break;
  }
  return false;
}

Bounds Collider::bounds() const {
  ColliderShape desc = shapeDescription();
  ShapePose pose = shapePose(desc);
  if (desc.kind == ColliderShape::Kind::Terrain) return {pose.position, Abs(desc.size) * 0.5f};
  // The box of the shape's own local box, turned into world axes.
  Vector3 half;
  switch (desc.kind) {
    case ColliderShape::Kind::Box:
      half = Abs(Vector3::Scale(desc.size, pose.scale)) * 0.5f;
      break;
    case ColliderShape::Kind::Sphere: {
      float r = std::fabs(desc.radius) * MaxOf(pose.scale);
      half = {r, r, r};
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      float r, segment;
      physics::CapsuleDimensions(desc, pose.scale, r, segment);
      half = {r, r, r};
      (axis == 0 ? half.x : axis == 1 ? half.y : half.z) = segment + r;
      break;
    }
    case ColliderShape::Kind::Terrain:
      break;
  }
  // Each half axis is turned and its absolute parts are added. Half sizes (1, 2, 0) turned 90
  // degrees about z give (0, 1, 0) + (2, 0, 0) = (2, 1, 0).
  Vector3 ax = Abs(pose.rotation * Vector3{half.x, 0, 0});
  Vector3 ay = Abs(pose.rotation * Vector3{0, half.y, 0});
  Vector3 az = Abs(pose.rotation * Vector3{0, 0, half.z});
  return {pose.position, ax + ay + az};
}

// Fields a box does not use stay at their defaults, so comparing two box descriptions reacts to
// box values alone.
ColliderShape BoxCollider::shapeDescription() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

ColliderShape SphereCollider::shapeDescription() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

ColliderShape CapsuleCollider::shapeDescription() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace engine
