// The physics world's joints: a Bullet hinge or cone-twist constraint per joint, built once both
// bodies are in the world, and taken out before either body leaves it.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

float Radians(float degrees) { return degrees * 3.14159265f / 180.0f; }

// A frame in body space whose x axis is the joint's axis and whose y axis is as close to `second`
// as an axis square to it can be.
btMatrix3x3 AxisFrame(const btVector3& axis, const btVector3& second) {
  btVector3 x = axis.fuzzyZero() ? btVector3(1, 0, 0) : axis.normalized();
  btVector3 y = second - x * x.dot(second);
  if (y.fuzzyZero()) btPlaneSpace1(x, y, y);
  y.normalize();
  btVector3 z = x.cross(y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

std::unique_ptr<btTypedConstraint> Build(Joint& joint, btRigidBody& own, btRigidBody* other) {
  const Transform& t = joint.transform();
  const btTransform ownPose = PoseOf(t);
  const btVector3 pivotWorld = ToBt(t.TransformPoint(joint.anchor));
  const btVector3 axisWorld = ToBt(t.TransformDirection(joint.axis));
  const btVector3 pivotInOwn = ownPose.inverse() * pivotWorld;
  const btVector3 axisInOwn = ownPose.getBasis().transpose() * axisWorld;
  const btTransform otherPose = other ? other->getWorldTransform() : btTransform::getIdentity();

  if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
    std::unique_ptr<btHingeConstraint> c;
    if (other) {
      const btVector3 pivotInOther = otherPose.inverse() * pivotWorld;
      const btVector3 axisInOther = otherPose.getBasis().transpose() * axisWorld;
      c = std::make_unique<btHingeConstraint>(own, *other, pivotInOwn, pivotInOther, axisInOwn, axisInOther);
    } else {
      c = std::make_unique<btHingeConstraint>(own, pivotInOwn, axisInOwn);
    }
    if (hinge->useLimits) {
      float lo = std::min(hinge->minAngle, hinge->maxAngle), hi = std::max(hinge->minAngle, hinge->maxAngle);
      c->setLimit(Radians(lo), Radians(hi));
    }
    return c;
  }

  auto* ball = dynamic_cast<CharacterJoint*>(&joint);
  const btVector3 swingInOwn = ownPose.getBasis().transpose() * ToBt(t.TransformDirection(ball ? ball->swingAxis : Vector3::up()));
  btTransform frameOwn(AxisFrame(axisInOwn, swingInOwn), pivotInOwn);
  // Bullet's twist limit is symmetric: the other frame is turned to the middle of the range.
  float lo = ball ? std::min(ball->lowTwistLimit, ball->highTwistLimit) : 0;
  float hi = ball ? std::max(ball->lowTwistLimit, ball->highTwistLimit) : 0;
  btTransform middle(btQuaternion(btVector3(1, 0, 0), Radians(0.5f * (lo + hi))));
  std::unique_ptr<btConeTwistConstraint> c;
  if (other) {
    btTransform frameOther = otherPose.inverse() * ownPose * frameOwn * middle;
    c = std::make_unique<btConeTwistConstraint>(own, *other, frameOwn, frameOther);
  } else {
    c = std::make_unique<btConeTwistConstraint>(own, frameOwn);
  }
  const float swing1 = ball ? ball->swing1Limit : 30, swing2 = ball ? ball->swing2Limit : 30;
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
  c->setLimit(Radians(std::max(swing2, 0.0f)), Radians(std::max(swing1, 0.0f)), Radians(0.5f * (hi - lo)));
  return c;
}

}  // namespace

void PhysicsWorld::Add(Joint& joint) {
  if (joint.physicsEntry()) return;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &joint;
  joint.setPhysicsEntry(entry.get());
  state_->joints.push_back(std::move(entry));
  changed_ = true;
}

void PhysicsWorld::Remove(Joint& joint) {
  JointEntry* e = joint.physicsEntry();
  if (!e) return;
  WorldState& st = *state_;
  if (e->constraint) st.world.removeConstraint(e->constraint.get());
  joint.setPhysicsEntry(nullptr);
  st.joints.erase(std::find_if(st.joints.begin(), st.joints.end(), [&](const auto& j) { return j.get() == e; }));
}

void PhysicsWorld::ReleaseJointsOf(BodyEntry& body) {
  for (auto& j : state_->joints) {
    if (!j->constraint || (j->own != &body && j->connected != &body)) continue;
    state_->world.removeConstraint(j->constraint.get());
    j->constraint.reset();
    j->own = j->connected = nullptr;
  }
}

void PhysicsWorld::ConnectJoints() {
  for (auto& owned : state_->joints) {
    JointEntry& e = *owned;
    if (e.constraint) continue;
    Joint& joint = *e.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody.get();
    if (!own) {
      if (!e.warned) LOG_WARN("PHYSICS: joint on '{}' has no rigid body on its object; it holds nothing", joint.gameObject().name());
      e.warned = true;
      continue;
    }
    if (other == own) {
      if (!e.warned) LOG_WARN("PHYSICS: joint on '{}' is connected to its own body; it holds nothing", joint.gameObject().name());
      e.warned = true;
      continue;
    }
    if (!other && e.hadConnected) continue;
    // A body a joint takes hold of is no longer alone: it steps in Bullet's world.
    if (own->physicsEntry() && own->physicsEntry()->ballistic) BodyTypeChanged(*own);
    if (other && other->physicsEntry() && other->physicsEntry()->ballistic) BodyTypeChanged(*other);
    BodyEntry* a = own->physicsEntry();
    BodyEntry* b = other ? other->physicsEntry() : nullptr;
    if (!a || !a->inWorld || (other && (!b || !b->inWorld))) continue;
    e.constraint = Build(joint, *a->body, b ? b->body.get() : nullptr);
    e.own = a;
    e.connected = b;
    e.hadConnected = e.hadConnected || b;
    state_->world.addConstraint(e.constraint.get(), !joint.enableCollision);
    a->body->activate(true);
    if (b) b->body->activate(true);
  }
}

}  // namespace engine
