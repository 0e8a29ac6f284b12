// The physics world: bookkeeping of colliders and bodies, and the transform sync. The step lives in
// PhysicsStep.cpp, ray queries in PhysicsQueries.cpp, contact and trigger callbacks in PhysicsEvents.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace engine {

using namespace physics;

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Running<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return RunningIfAny<PhysicsWorld>(); }

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() { return &state_->world; }

Vector3 PhysicsWorld::gravity() const { return FromBt(state_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 g) {
  state_->world.setGravity(ToBt(g));
  for (auto& b : state_->bodies) {
    if (!b->rigidbody->useGravity() || b->rigidbody->isKinematic()) continue;
    b->body->setGravity(ToBt(g));
    b->body->activate(true);
  }
}

namespace {

int BodyGroup(const Rigidbody& rb) { return rb.isKinematic() ? kGroupKinematic : kGroupDynamic; }
int BodyMask(const Rigidbody& rb) {
  return rb.isKinematic() ? (kGroupDynamic | kGroupTrigger)
                          : (kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupTerrain);
}

void RefreshBodyMass(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.children.empty()) {
      // A body with no shape still turns like a small ball.
      float i = 0.1f * rb.mass();
      inertia.setValue(i, i, i);
    } else {
      b.compound->calculateLocalInertia(rb.mass(), inertia);
    }
    body.setMassProps(rb.mass(), inertia);
  }
  body.updateInertiaTensor();
  // A body's surface is that of its first collider with a material.
  const Collider* surface = b.children.empty() ? nullptr : b.children.front()->collider;
  for (ColliderEntry* e : b.children)
    if (e->collider->material) {
      surface = e->collider;
      break;
    }
  if (surface) ApplyMaterial(body, *surface);
}

}  // namespace

namespace {
const Collider* OwnerOf(const ColliderEntry& e) { return e.collider; }
const Rigidbody* OwnerOf(const BodyEntry& b) { return b.rigidbody; }
}  // namespace

// True when a joint holds the body (on its object or as the joint's connected body).
static bool Jointed(const WorldState& st, const Rigidbody& rb) {
  return std::any_of(st.joints.begin(), st.joints.end(), [&](const std::unique_ptr<JointEntry>& j) {
    return j->joint->connectedBody.get() == &rb || &j->joint->gameObject() == &rb.gameObject();
  });
}

// Puts a body into the world (again) with its current kind, mass, gravity and constraints.
static void ApplyBodyType(WorldState& st, BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (b.inWorld) {
    st.world.removeRigidBody(&body);
    b.inWorld = false;
  }
  b.ballistic = false;
  RefreshBodyMass(b);
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic()) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  int c = rb.constraints();
  using namespace RigidbodyConstraints;
  body.setLinearFactor(btVector3((c & FreezePositionX) ? 0.0f : 1.0f, (c & FreezePositionY) ? 0.0f : 1.0f,
                                 (c & FreezePositionZ) ? 0.0f : 1.0f));
  body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0.0f : 1.0f, (c & FreezeRotationY) ? 0.0f : 1.0f,
                                  (c & FreezeRotationZ) ? 0.0f : 1.0f));
  body.setSleepingThresholds(0.1f, 0.1f);
  // Bullet sweeps only convex bodies, and ours are compounds: the sweep is ours (SweepFastBodies).
  b.sweepRadius = 0;
  if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && !b.children.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    b.sweepRadius = 0.4f * std::min({size.x(), size.y(), size.z()});
  }
  // A dynamic body with no solid shape and no joint meets nothing: Bullet's broadphase would
  // still move it and search its pairs at every step (a bullet's body ~11 m a step) for none.
  b.ballistic = !rb.isKinematic() && b.children.empty() && !Jointed(st, rb);
  if (b.ballistic) {
    if (rb.useGravity()) body.setGravity(st.world.getGravity());
    return;
  }
  st.world.addRigidBody(&body, BodyGroup(rb), BodyMask(rb));
  b.inWorld = true;
}

namespace {

struct Filter {
  int group, mask;
};

// The broadphase group and mask of a collider without a body.
Filter StandaloneFilter(const ColliderEntry& e) {
  if (e.trigger) return {kGroupTrigger, kGroupDynamic | kGroupKinematic};
  if (Physics::IsRaysOnly(e.collider->gameObject().layer())) return {kGroupRaysOnly, 0};
  if (e.desc.kind == ColliderShape::Kind::Terrain) return {kGroupTerrain, kGroupDynamic};
  return {kGroupStatic, kGroupDynamic};
}

void AddStandalone(WorldState& st, ColliderEntry& e) {
  if (!e.shape) return;
  // A collider coming back keeps its object.
  std::unique_ptr<btCollisionObject> object = std::move(e.object);
  if (!object) object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(e.shape.get());
  object->setUserIndex(kKindCollider);
  object->setUserPointer(&e);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  ApplyMaterial(*object, *e.collider);
  Collider::ShapePose pose = e.collider->shapePose(e.desc);
  object->setWorldTransform(btTransform(ToBt(pose.rotation), ToBt(pose.position)));
  const Filter filter = StandaloneFilter(e);
  st.world.addCollisionObject(object.get(), filter.group, filter.mask);
  // A collider without a body only moves when its transform does: the step leaves its bounds
  // alone (see RestStandalone), so the broadphase keeps it in its settled tree.
  object->setActivationState(ISLAND_SLEEPING);
  e.object = std::move(object);
}

void RemoveStandalone(WorldState& st, ColliderEntry& e, bool keep = false) {
  if (!e.object) return;
  st.world.removeCollisionObject(e.object.get());
  if (!keep) e.object.reset();
}

btTransform LocalPoseInBody(const ColliderEntry& e, const BodyEntry& b) {
  Collider::ShapePose pose = e.collider->shapePose(e.desc);
  return PoseOf(b.rigidbody->transform()).inverse() * btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

void AttachToBody(WorldState& st, ColliderEntry& e, BodyEntry& b) {
  if (!e.shape) return;
  e.object.reset();
  b.compound->addChildShape(LocalPoseInBody(e, b), e.shape.get());
  e.body = &b;
  e.childIndex = int(b.children.size());
  b.children.push_back(&e);
  ApplyBodyType(st, b);
}

void DetachFromBody(WorldState& st, ColliderEntry& e, bool refresh) {
  BodyEntry* b = e.body;
  if (!b) return;
  auto index = std::size_t(e.childIndex);
  // Bullet moves the last child into the freed place; the list follows it.
  b->compound->removeChildShapeByIndex(e.childIndex);
  b->compound->recalculateLocalAabb();
  ColliderEntry* last = b->children.back();
  b->children[index] = last;
  last->childIndex = int(index);
  b->children.pop_back();
  e.body = nullptr;
  e.childIndex = -1;
  if (refresh) ApplyBodyType(st, *b);
}

// Places a collider where it belongs now: in its nearest body's shape, or on its own.
void Place(WorldState& st, ColliderEntry& e, const Rigidbody* skip = nullptr) {
  Rigidbody* owner = NearestBody(*e.collider, skip);
  if (e.trigger) {
    e.ownerBody = owner;
    AddStandalone(st, e);
  } else if (owner) {
    e.ownerBody = nullptr;
    AttachToBody(st, e, *owner->physicsEntry());
  } else {
    e.ownerBody = nullptr;
    AddStandalone(st, e);
  }
}

void Unplace(WorldState& st, ColliderEntry& e, bool keep = false) {
  if (e.body)
    DetachFromBody(st, e, true);
  else
    RemoveStandalone(st, e, keep);
}

// A collider or body is listed under its object's transform from its first entry into the world
// until it goes for good.
void ListPart(WorldState& st, const Transform& t, WorldState::Part part) {
  std::vector<WorldState::Part>& parts = st.partsOf[&t];
  for (const WorldState::Part& p : parts)
    if (p.collider == part.collider && p.body == part.body) return;
  parts.push_back(part);
}

void UnlistPart(WorldState& st, const Transform* t, WorldState::Part part) {
  auto it = st.partsOf.find(t);
  if (it == st.partsOf.end()) return;
  std::erase_if(it->second,
                [&](const WorldState::Part& p) { return p.collider == part.collider && p.body == part.body; });
  if (it->second.empty()) st.partsOf.erase(it);
}

// A switched-off component's kept entry, taken out of the resting list; null when it has none.
template <class Entry, class Owner>
std::unique_ptr<Entry> TakeResting(std::vector<std::unique_ptr<Entry>>& resting, const Owner& owner) {
  for (auto& r : resting) {
    if (OwnerOf(*r) != &owner) continue;
    std::unique_ptr<Entry> found = std::move(r);
    r = std::move(resting.back());
    resting.pop_back();
    return found;
  }
  return nullptr;
}

void Rebuild(WorldState& st, ColliderEntry& e) {
  e.desc = e.collider->shapeDescription();
  e.trigger = e.collider->isTrigger();
  e.scale = e.collider->shapePose(e.desc).scale;
  e.shape = BuildShape(e.desc, e.scale, e.heights);
  if (e.desc.kind == ColliderShape::Kind::Terrain && !e.desc.terrain)
    LOG_WARN("PHYSICS: terrain collider on '{}' has no terrain; nothing to strike", e.collider->gameObject().name());
  (void)st;
}

}  // namespace

void PhysicsWorld::Add(Collider& c) {
  if (c.physicsEntry()) return;
  c.transform().CountPhysicsPart(1);
  WorldState& st = *state_;
  ListPart(st, c.transform(), {&c, nullptr});
  std::unique_ptr<ColliderEntry> entry = TakeResting(st.restingColliders, c);
  const bool back = entry != nullptr;
  if (!back) entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.collider = &c;
  e.slot = st.colliders.size();
  c.setPhysicsEntry(&e);
  st.colliders.push_back(std::move(entry));
  // Back with the shape it left with: its Bullet shape serves again.
  const ColliderShape desc = c.shapeDescription();
  if (!back || !(desc == e.desc) || c.isTrigger() != e.trigger || !(c.shapePose(desc).scale == e.scale)) {
    e.object.reset();
    Rebuild(st, e);
  }
  Place(st, e);
  e.stamp = StampOf(e.desc.terrain ? e.desc.terrain->transform() : c.transform());
}

void PhysicsWorld::Remove(Collider& c, bool keep) {
  ColliderEntry* e = c.physicsEntry();
  if (!e) {
    // Going for good after resting: its listing goes too (its transform may be going with it).
    if (std::unique_ptr<ColliderEntry> resting = TakeResting(state_->restingColliders, c))
      UnlistPart(*state_, resting->listedUnder, {&c, nullptr});
    return;
  }
  c.transform().CountPhysicsPart(-1);
  WorldState& st = *state_;
  if (!keep) UnlistPart(st, &c.transform(), {&c, nullptr});
  e->listedUnder = &c.transform();
  // The zones and bodies it was inside hear that it left, at the next step, if it still exists then.
  auto involves = [&](const PairKey& k) { return k.a == &c || k.b == &c; };
  for (const PairKey& k : st.overlaps)
    if (involves(k)) {
      Collider* partner = const_cast<Collider*>(k.a == &c ? k.b : k.a);
      st.pendingExits.push_back({partner, &c, c.gameObject().id()});
    }
  std::erase_if(st.overlaps, involves);
  // Nothing is delivered to a collider that is out of the world.
  st.pendingExits.erase(std::remove_if(st.pendingExits.begin(), st.pendingExits.end(),
                                       [&](const PendingExit& x) { return x.receiver == &c; }),
                        st.pendingExits.end());
  std::erase_if(st.contacts, involves);

  Unplace(st, *e, keep);
  c.setPhysicsEntry(nullptr);
  e->ownerBody = nullptr;
  std::size_t slot = e->slot;
  if (slot + 1 != st.colliders.size()) {
    std::swap(st.colliders[slot], st.colliders.back());
    st.colliders[slot]->slot = slot;
  }
  if (keep) st.restingColliders.push_back(std::move(st.colliders.back()));
  st.colliders.pop_back();
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.physicsEntry()) return;
  rb.transform().CountPhysicsPart(1);
  WorldState& st = *state_;
  ListPart(st, rb.transform(), {nullptr, &rb});
  std::unique_ptr<BodyEntry> entry = TakeResting(st.restingBodies, rb);
  if (!entry) {
    entry = std::make_unique<BodyEntry>();
    entry->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, entry->compound.get(), btVector3(0, 0, 0));
    entry->body = std::make_unique<btRigidBody>(info);
  }
  BodyEntry& b = *entry;
  b.rigidbody = &rb;
  b.slot = st.bodies.size();
  b.body->setUserIndex(kKindBody);
  b.body->setUserPointer(&b);
  // Coming back, it keeps nothing of its last flight but what the component holds.
  b.body->clearForces();
  btTransform pose = PoseOf(rb.transform());
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  rb.setPhysicsEntry(&b);
  st.bodies.push_back(std::move(entry));

  // Colliders below it whose nearest body is now this one become its shape.
  for (std::size_t i = 0; i < st.colliders.size(); ++i) {
    ColliderEntry& e = *st.colliders[i];
    if (!e.collider->transform().IsChildOf(rb.transform())) continue;
    if (NearestBody(*e.collider) != &rb) continue;
    if (e.trigger) {
      e.ownerBody = &rb;
      continue;
    }
    if (e.body)
      DetachFromBody(st, e, true);
    else
      RemoveStandalone(st, e);
    if (e.shape) {
      b.compound->addChildShape(LocalPoseInBody(e, b), e.shape.get());
      e.body = &b;
      e.childIndex = int(b.children.size());
      b.children.push_back(&e);
    }
  }
  ApplyBodyType(st, b);
  if (!rb.isKinematic()) {
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  b.stamp = StampOf(rb.transform());
}

void PhysicsWorld::Remove(Rigidbody& rb, bool keep) {
  BodyEntry* b = rb.physicsEntry();
  if (!b) {
    if (std::unique_ptr<BodyEntry> resting = TakeResting(state_->restingBodies, rb))
      UnlistPart(*state_, resting->listedUnder, {nullptr, &rb});
    return;
  }
  rb.transform().CountPhysicsPart(-1);
  WorldState& st = *state_;
  if (!keep) UnlistPart(st, &rb.transform(), {nullptr, &rb});
  b->listedUnder = &rb.transform();
  ReleaseJointsOf(*b);
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) st.world.removeRigidBody(b->body.get());
  b->inWorld = false;
  rb.setPhysicsEntry(nullptr);
  // Its colliders fall back to a body further up, or stand on their own.
  std::vector<ColliderEntry*> children = b->children;
  for (ColliderEntry* e : children) DetachFromBody(st, *e, false);
  for (ColliderEntry* e : children) Place(st, *e, &rb);
  for (auto& e : st.colliders)
    if (e->ownerBody == &rb) e->ownerBody = NearestBody(*e->collider, &rb);
  std::size_t slot = b->slot;
  if (slot + 1 != st.bodies.size()) {
    std::swap(st.bodies[slot], st.bodies.back());
    st.bodies[slot]->slot = slot;
  }
  if (keep) st.restingBodies.push_back(std::move(st.bodies.back()));
  st.bodies.pop_back();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
  if (BodyEntry* b = rb.physicsEntry()) ApplyBodyType(*state_, *b);
}

void PhysicsWorld::RefilterStandalone() {
  WorldState& st = *state_;
  bool changed = false;
  for (const auto& e : st.colliders) {
    btCollisionObject* object = e->object.get();
    if (!object || !object->getBroadphaseHandle()) continue;
    const Filter filter = StandaloneFilter(*e);
    const btBroadphaseProxy& proxy = *object->getBroadphaseHandle();
    if (proxy.m_collisionFilterGroup == filter.group && proxy.m_collisionFilterMask == filter.mask) continue;
    // Out and in again: the broadphase drops the pairs the old filter made.
    st.world.removeCollisionObject(object);
    st.world.addCollisionObject(object, filter.group, filter.mask);
    object->setActivationState(ISLAND_SLEEPING);
    changed = true;
  }
  // A body asleep on what it now passes through must fall.
  if (changed)
    for (const auto& b : st.bodies)
      if (b->inWorld && !b->rigidbody->isKinematic()) b->body->activate(true);
}

namespace {
// The layers whose scenery only rays meet.
int raysOnlyMask = 0;
}  // namespace

void Physics::SetRaysOnly(int layer, bool raysOnly) {
  const int before = raysOnlyMask;
  if (raysOnly)
    raysOnlyMask |= LayerMask::Bit(layer);
  else
    raysOnlyMask &= ~LayerMask::Bit(layer);
  if (raysOnlyMask == before) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RefilterStandalone();
}

bool Physics::IsRaysOnly(int layer) { return LayerMask(raysOnlyMask).Contains(layer); }

int Physics::raysOnlyLayers() { return raysOnlyMask; }

// ---------------------------------------------------------------- transform sync

namespace {

void SyncBody(WorldState& st, BodyEntry& b) {
  ChainStamp stamp = StampOf(b.rigidbody->transform());
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  btTransform pose = PoseOf(b.rigidbody->transform());
  if (SamePose(pose, b.body->getWorldTransform())) return;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (!b.rigidbody->isKinematic()) b.body->activate(true);
  if (b.inWorld) st.world.updateSingleAabb(b.body.get());
}

// Steps of its body's flight a moved trigger's broadphase box reaches ahead.
constexpr float kLeadSteps = 8;

// A collider without a body has moved: its broadphase box follows. A trigger riding a moving body
// (a bullet's sphere flies some 11 m a step) gets a box reaching along that body's next steps and
// keeps it until it flies out of it, so the broadphase is moved and searched for pairs once in
// several steps rather than at every one. What it meets is still decided by its shape.
void FollowInBroadphase(WorldState& st, ColliderEntry& e) {
  btCollisionObject& object = *e.object;
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  const BodyEntry* rider = e.trigger && e.ownerBody ? e.ownerBody->physicsEntry() : nullptr;
  if (!proxy || !rider) {
    st.world.updateSingleAabb(&object);
    return;
  }
  // The box Bullet would give it, with its contact threshold.
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (proxy->leaf && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return;
  const btVector3 lead = rider->body->getLinearVelocity() * (Time::fixedDeltaTime() * kLeadSteps);
  if (lead.fuzzyZero() || !std::isfinite(lead.length2()) || lead.length2() > 1e10f) {
    st.world.updateSingleAabb(&object);
    return;
  }
  btVector3 reachLo = lo + lead, reachHi = hi + lead;
  lo.setMin(reachLo);
  hi.setMax(reachHi);
  st.world.getBroadphase()->setAabb(proxy, lo, hi, st.world.getDispatcher());
}

void SyncCollider(WorldState& st, ColliderEntry& e) {
  Collider& c = *e.collider;
  ColliderShape desc = c.shapeDescription();
  ChainStamp stamp = StampOf(desc.terrain ? desc.terrain->transform() : c.transform());
  bool triggerChanged = c.isTrigger() != e.trigger;
  if (stamp == e.stamp && desc == e.desc && !triggerChanged) {
    if (e.object) ApplyMaterial(*e.object, c);
    return;
  }
  bool relinked = stamp.links != e.stamp.links;
  e.stamp = stamp;
  Collider::ShapePose pose = c.shapePose(desc);
  if (!(desc == e.desc) || !(pose.scale == e.scale) || triggerChanged) {
    Unplace(st, e);
    Rebuild(st, e);
    Place(st, e);
    return;
  }
  if (relinked) {
    Rigidbody* owner = NearestBody(c);
    Rigidbody* current = e.body ? e.body->rigidbody : nullptr;
    if (!e.trigger && owner != current) {
      Unplace(st, e);
      Place(st, e);
      return;
    }
    if (e.trigger) e.ownerBody = owner;
  }
  if (e.body) {
    btTransform local = LocalPoseInBody(e, *e.body);
    if (SamePose(local, e.body->compound->getChildTransform(e.childIndex))) return;
    e.body->compound->updateChildTransform(e.childIndex, local, true);
    if (e.body->inWorld) st.world.updateSingleAabb(e.body->body.get());
  } else if (e.object) {
    btTransform world(ToBt(pose.rotation), ToBt(pose.position));
    ApplyMaterial(*e.object, c);
    if (SamePose(world, e.object->getWorldTransform())) return;
    e.object->setWorldTransform(world);
    FollowInBroadphase(st, e);
    // Awake for the next step, so its new contacts are found even with bodies at rest.
    e.object->setActivationState(ACTIVE_TAG);
  }
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
  if (!changed_ && syncedChanges_ == Transform::changeCount()) return;
  Sync();
}

void PhysicsWorld::Sync() {
  if (changed_ || Transform::changedOverflowed())
    SyncAll();
  else
    SyncMoved();
  Transform::ClearChanged();
}

void PhysicsWorld::SyncAll() {
  changed_ = false;
  syncedChanges_ = Transform::changeCount();
  WorldState& st = *state_;
  for (auto& owned : st.bodies) SyncBody(st, *owned);
  for (std::size_t i = 0; i < st.colliders.size(); ++i) SyncCollider(st, *st.colliders[i]);
}

// Room for a large moved subtree (an animal's skeleton) without growing on a later frame.
constexpr std::size_t kWalkRoom = 512;

void PhysicsWorld::SyncMoved() {
  syncedChanges_ = Transform::changeCount();
  WorldState& st = *state_;
  for (Transform* moved : Transform::changedSince()) {
    // One that moved with a listed parent is reached from that parent.
    bool covered = false;
    for (const Transform* p = moved->parent(); p && !covered; p = p->parent()) covered = p->listedChanged();
    if (covered) continue;
    walk_.clear();
    if (walk_.capacity() < kWalkRoom) walk_.reserve(kWalkRoom);
    walk_.push_back(moved);
    while (!walk_.empty()) {
      const Transform* t = walk_.back();
      walk_.pop_back();
      walk_.insert(walk_.end(), t->children().begin(), t->children().end());
      // Only an object with parts in the world has them listed.
      if (t->physicsParts() == 0) continue;
      const auto listed = st.partsOf.find(t);
      if (listed == st.partsOf.end()) continue;
      for (const WorldState::Part& part : listed->second) {
        if (part.body) {
          if (BodyEntry* b = part.body->physicsEntry()) SyncBody(st, *b);
        } else if (ColliderEntry* e = part.collider->physicsEntry()) {
          SyncCollider(st, *e);
        }
      }
    }
  }
}

void PhysicsWorld::RestStandalone() {
  for (const auto& e : state_->colliders)
    if (e->object && e->object->getActivationState() == ACTIVE_TAG) e->object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::SyncForStep() {
  Sync();
  // What changes without moving the collider's own transform: its material, and a heightfield
  // whose terrain stands on another object. Both matter to the step only, so queries leave them.
  WorldState& st = *state_;
  for (std::size_t i = 0; i < st.colliders.size(); ++i) {
    ColliderEntry& e = *st.colliders[i];
    if (e.desc.kind == ColliderShape::Kind::Terrain)
      SyncCollider(st, e);
    else if (e.object)
      ApplyMaterial(*e.object, *e.collider);
  }
}

}  // namespace engine
