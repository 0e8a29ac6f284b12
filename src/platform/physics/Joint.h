// Joints between two rigid bodies: the body on this object and `connectedBody` (none: the world).
// The anchor is a point in this object's space; the connected side keeps the spot where the anchor
// lies when the joint first takes hold, so parts built in their rest pose are held there.
//   HingeJoint      turns about one axis only, between two limits (a knee, an elbow, a jaw).
//   CharacterJoint  a ball joint: twists about its axis within limits and swings in a cone round
//                   it (a hip, a shoulder, a neck).
// Engine hooks: OnEnable/OnDisable put the joint into and take it out of the physics world. A joint
// takes hold once both bodies are in the world and lets go when either leaves it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody;
namespace physics {
struct JointEntry;
}

class Joint : public Component {
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;     // null: held to the world
  Vector3 anchor;                   // in this object's space
  Vector3 axis = Vector3::right();  // in this object's space: the hinge axis, the twist axis
  bool enableCollision = false;     // the two bodies touch each other

  // True while the joint holds its bodies together in the world.
  bool holding() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use: the physics world's record of this joint.
  physics::JointEntry* physicsEntry() const { return entry_; }
  void setPhysicsEntry(physics::JointEntry* e) { entry_ = e; }

 private:
  physics::JointEntry* entry_ = nullptr;
};

// Angles in degrees about `axis`; with useLimits off it turns freely.
class HingeJoint : public Joint {
 public:
  bool useLimits = true;
  float minAngle = -45;
  float maxAngle = 45;
};

// Twist about `axis` between the low and high limits; swings up to swing1Limit about `swingAxis`
// and swing2Limit about the third axis. Degrees.
class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis = Vector3::up();
  float lowTwistLimit = -20;
  float highTwistLimit = 20;
  float swing1Limit = 30;
  float swing2Limit = 30;
};

}  // namespace engine
