// The physics step: one Bullet step of the engine's fixed step, the sweep of fast bodies, the
// write-back of dynamic bodies and then the callbacks.
#include <algorithm>

#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

// Sweep hits of a fast body: the nearest solid thing that is not the body itself.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self) {
    m_collisionFilterGroup = self->getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = self->getBroadphaseHandle()->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self_ || other->hasContactResponse() == false) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }

 private:
  const btCollisionObject* self_;
};

// A small fast body that went through something this step is put back where it first touched it,
// so the next step's contacts stop it (and report it) rather than letting it tunnel.
void SweepFastBodies(WorldState& st, const std::vector<std::pair<BodyEntry*, btTransform>>& fast) {
  for (const auto& [b, before] : fast) {
    btRigidBody& body = *b->body;
    btTransform after = body.getWorldTransform();
    btVector3 motion = after.getOrigin() - before.getOrigin();
    if (motion.length2() <= b->sweepRadius * b->sweepRadius) continue;
    btSphereShape probe(b->sweepRadius);
    btTransform from(after.getRotation(), before.getOrigin());
    btTransform to(after.getRotation(), after.getOrigin());
    SweepCallback cb(&body, from.getOrigin(), to.getOrigin());
    st.world.convexSweepTest(&probe, from, to, cb);
    if (!cb.hasHit()) continue;
    after.setOrigin(before.getOrigin() + motion * cb.m_closestHitFraction);
    body.setWorldTransform(after);
    body.setInterpolationWorldTransform(after);
    st.world.updateSingleAabb(&body);
  }
}

}  // namespace

// What Bullet's step does to a body alone in its island with no contact, in its order: world
// gravity, damping, the solver's force and torque impulses (a shapeless body turns like a ball,
// so there is no gyroscopic term), the motion, then the deactivation clock and the island's
// sleep, and the forces cleared.
void physics::StepBallistic(btRigidBody& body, float dt) {
  if (body.isActive()) body.applyGravity();
  body.applyDamping(dt);
  if (body.getActivationState() == WANTS_DEACTIVATION) body.setActivationState(ISLAND_SLEEPING);
  if (body.isActive()) {
    body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * dt);
    body.setAngularVelocity(body.getAngularVelocity() + body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt);
    btTransform predicted;
    body.predictIntegratedTransform(dt, predicted);
    body.proceedToTransform(predicted);
  }
  body.updateDeactivation(dt);
  if (body.wantsSleeping()) {
    if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
    if (body.getActivationState() == ISLAND_SLEEPING) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
    body.setActivationState(ACTIVE_TAG);
  }
  body.clearForces();
}

void PhysicsWorld::FixedStep(FrameLoop&, float dt) {
  WorldState& st = *state_;
  ++steps_;
  DeliverPendingExits();
  SyncForStep();
  ConnectJoints();
  for (auto& owned : st.bodies) {
    BodyEntry& b = *owned;
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic()) {
      b.velocityBeforeStep = Vector3{};
      continue;
    }
    if (body.isActive()) {
      if (rb.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * dt));
      if (rb.angularDrag > 0) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag * dt));
    }
    b.velocityBeforeStep = FromBt(body.getLinearVelocity());
  }

  auto& fast = st.scratch.fast;
  fast.clear();
  for (auto& owned : st.bodies)
    if (owned->sweepRadius > 0 && !owned->rigidbody->isKinematic() && owned->body->isActive())
      fast.emplace_back(owned.get(), owned->body->getWorldTransform());

  st.world.stepSimulation(dt, 0);
  for (auto& owned : st.bodies)
    if (owned->ballistic) StepBallistic(*owned->body, dt);
  RestStandalone();
  SweepFastBodies(st, fast);

  // Dynamic bodies write their poses back, parents before children.
  auto& moved = st.scratch.moved;
  moved.clear();
  for (auto& owned : st.bodies) {
    BodyEntry& b = *owned;
    Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic()) continue;
    btRigidBody& body = *b.body;
    float maxSpin = std::max(rb.maxAngularVelocity, 0.0f);
    btVector3 spin = body.getAngularVelocity();
    if (spin.length2() > maxSpin * maxSpin) body.setAngularVelocity(spin.normalized() * maxSpin);
    if (!SamePose(body.getWorldTransform(), PoseOf(rb.transform()))) moved.push_back(&b);
  }
  auto depth = [](const BodyEntry* b) {
    int d = 0;
    for (const Transform* t = b->rigidbody->transform().parent(); t; t = t->parent()) ++d;
    return d;
  };
  // Stable, in place: std::stable_sort would take a buffer from the heap at every step.
  for (std::size_t i = 1; i < moved.size(); ++i) {
    BodyEntry* b = moved[i];
    const int d = depth(b);
    std::size_t j = i;
    for (; j > 0 && depth(moved[j - 1]) > d; --j) moved[j] = moved[j - 1];
    moved[j] = b;
  }
  for (BodyEntry* b : moved) {
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.setPosition(FromBt(pose.getOrigin()));
    t.setRotation(FromBt(pose.getRotation()));
  }
  for (BodyEntry* b : moved) b->stamp = StampOf(b->rigidbody->transform());

  DeliverStepEvents();
}

}  // namespace engine
