// A body that the physics world moves: gravity, forces, velocities, contacts. The colliders on its
// object and on children without a body of their own make up its shape; adding a body at run time
// to an object that already has colliders turns them into that shape. A dynamic body writes its pose
// to its transform after every step; a kinematic one follows its transform.
// Engine hooks: OnEnable/OnDisable add it to and remove it from the physics world.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

namespace physics {
struct BodyEntry;
}

enum class ForceMode {
  Force,           // mass x acceleration, spread over the next step
  Acceleration,    // the same without the mass
  Impulse,         // instant change of momentum
  VelocityChange,  // instant change of velocity
};

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode {
  Discrete,
  Continuous,  // swept test for small fast bodies, so a bullet does not pass through a thin collider
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Applied to velocities before every step: v /= 1 + drag x dt.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;  // radians per second

  float mass() const { return mass_; }
  void setMass(float m);
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  }
  void setFreezeRotation(bool on);
  int constraints() const { return constraints_; }
  void setConstraints(int bits);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void setCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vector3 w);
  // The velocity of the body's material at a world point (spin included).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // The pose the physics world holds for the body.
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  // Taken again from a pool: at rest, as built.
  void OnRespawn() override {
    velocity_ = Vector3{};
    angularVelocity_ = Vector3{};
  }

  // Engine use: the physics world's record of this body, null while it is not in the world.
  physics::BodyEntry* physicsEntry() const { return entry_; }
  void setPhysicsEntry(physics::BodyEntry* e) { entry_ = e; }

 private:
  friend class PhysicsWorld;  // keeps the velocities while the body is out of the world
  void ApplyForce(Vector3 force, const Vector3* worldPoint, ForceMode mode);
  void ApplyTorque(Vector3 torque, ForceMode mode);

  physics::BodyEntry* entry_ = nullptr;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
