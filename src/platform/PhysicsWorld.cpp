// The physics world: bookkeeping of colliders and bodies, transform sync and the step.
// Ray queries live in PhysicsQueries.cpp, contact and trigger callbacks in PhysicsEvents.cpp.
#include "platform/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/PhysicsBullet.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"

namespace engine {

using namespace physics;

namespace {

// Touching surfaces take the average of both materials, so a bouncy shell bounces off plain ground.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
// Bullet's default multiplies the two values, so a bounce of 0.8 against plain ground of 0 would
// vanish; the average gives 0.4.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A distance in world units; SamePose squares it to compare with a squared length.
constexpr float kPoseEpsilon = 1e-6f;

// Equality with a tolerance, so that rounding between the two maths libraries does not count as
// movement. The dot product is taken without its sign because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(qa.dot(qb)) > 1.0f - 1e-7f;
}

// Without a material the surface has friction 0.6 and no bounce. Bounce is held to 0 to 1, since a
// restitution above 1 would add energy at each impact.
void ApplyMaterial(btCollisionObject& object, const Collider& c) {
  float friction = 0.6f, bounce = 0.0f;
  if (c.material) {
    friction = c.material->friction;
    bounce = c.material->bounciness;
  }
  object.setFriction(friction);
  object.setRestitution(std::clamp(bounce, 0.0f, 1.0f));
}

// Works the scale into the dimensions of boxes, spheres and capsules, so a changed scale needs a
// new shape. The terrain shape keeps a pointer into heights, which must therefore live as long as
// the shape does. The result is null for a terrain collider with no terrain or with fewer than 2
// samples a side, and callers have to allow for that.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& d, Vector3 scale, std::vector<float>& heights) {
  constexpr float kMin = 1e-4f;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(d.size, scale) * 0.5f;
      // A mirrored scale gives a negative half size: size 1 at scale -2 is -1, taken as 1. A flat
      // side is thickened to kMin.
      half = {std::max(std::fabs(half.x), kMin), std::max(std::fabs(half.y), kMin), std::max(std::fabs(half.z), kMin)};
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderShape::Kind::Sphere:
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      return std::make_unique<btSphereShape>(std::max(std::fabs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMin));
    case ColliderShape::Kind::Capsule: {
      float radius, halfSegment;
      CapsuleDimensions(d, scale, radius, halfSegment);
      radius = std::max(radius, kMin);
      // Bullet's capsule height runs between the centres of the two caps and leaves the caps out,
      // hence twice the half segment and not the full height.
      if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, halfSegment * 2.0f);
      if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, halfSegment * 2.0f);
      return std::make_unique<btCapsuleShape>(radius, halfSegment * 2.0f);
    }
    case ColliderShape::Kind::Terrain: {
      const Terrain* t = d.terrain;
      if (!t || t->resolution() < 2) return nullptr;
      heights = t->heights();
      int n = t->resolution();
      // Padding both bounds alike keeps the shape's centre where shapeDescription put it.
      auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, heights.data(), t->minHeight() - 0.01f,
                                                               t->maxHeight() + 0.01f, 1, false);
      // n samples span n - 1 cells: a width of 200 with 101 samples gives a grid step of 2.
      // Heights are already in world units and keep a scale of 1.
      shape->setLocalScaling(btVector3(t->width() / float(n - 1), 1.0f, t->length() / float(n - 1)));
      shape->buildAccelerator();
      return shape;
    }
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- helpers shared by the physics sources

namespace physics {

// Fingerprints the chain from t up to its root, so a change in an ancestor is noticed without
// comparing poses. links mixes only the addresses of the transforms, in order, and so changes on
// reparenting; versions mixes in each transform's version as well. SyncAll compares whole stamps
// to find what changed, and links alone to decide whether a collider may have a new owner.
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

// Scale is left out, since Bullet's transforms are rigid; it goes into the shapes instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// The user index tells which kind of entry the user pointer leads to, so it is checked before the
// cast. For a body the child index picks the collider; without a valid index the answer is clear
// only if the body has a single child, and otherwise it is null.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
  if (object->getUserIndex() == kKindBody) {
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && std::size_t(childIndex) < b->children.size()) return b->children[std::size_t(childIndex)]->collider;
    if (b->children.size() == 1) return b->children.front()->collider;
  }
  return nullptr;
}

Rigidbody* BodyOf(const btCollisionObject* object) {
  if (object && object->getUserIndex() == kKindBody) return static_cast<BodyEntry*>(object->getUserPointer())->rigidbody;
  return nullptr;
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
// Bodies without a physics entry are passed over, which makes the order of setPhysicsEntry and
// this call matter in Add and Remove. skip names a body that is on its way out.
Rigidbody* NearestBody(const Collider& c, const Rigidbody* skip) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb != skip && rb->physicsEntry()) return rb;
  return nullptr;
}

WorldState::WorldState() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  // Both callbacks are Bullet globals, so they hold for every Bullet world in the process.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  world.setGravity(btVector3(0, -9.81f, 0));
  // We refresh the boxes of what we move ourselves; Bullet refreshes its moving bodies.
  world.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
  // Take everything out of the world before the objects go.
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
  for (auto& e : colliders)
    if (e->object && e->object->getBroadphaseHandle()) world.removeCollisionObject(e->object.get());
  // Colliders and bodies can outlive the world. With their entries cleared, a later Remove returns
  // at once instead of following a dangling pointer.
  for (auto& e : colliders) e->collider->setPhysicsEntry(nullptr);
  for (auto& b : bodies) b->rigidbody->setPhysicsEntry(nullptr);
}

}  // namespace physics

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Engine::current().system<PhysicsWorld>(); }

// Null when no engine exists or when physics has not been used yet; unlike Get, this does not
// bring the world into being.
PhysicsWorld* PhysicsWorld::Find() { return Engine::exists() ? Engine::current().findSystem<PhysicsWorld>() : nullptr; }

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() { return &state_->world; }

Vector3 PhysicsWorld::gravity() const { return FromBt(state_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 g) {
  state_->world.setGravity(ToBt(g));
  // Bullet's own setter passes over sleeping bodies. This loop reaches them too and wakes them, so
  // that a body at rest answers to the new direction.
  for (auto& b : state_->bodies) {
    if (!b->rigidbody->useGravity() || b->rigidbody->isKinematic()) continue;
    b->body->setGravity(ToBt(g));
    b->body->activate(true);
  }
}


namespace {

int BodyGroup(const Rigidbody& rb) { return rb.isKinematic() ? kGroupKinematic : kGroupDynamic; }
// Bullet pairs two objects only if each one's mask holds the other's group. A kinematic body
// therefore meets dynamic bodies and triggers, but not static colliders, terrain or other
// kinematic bodies.
int BodyMask(const Rigidbody& rb) {
  return rb.isKinematic() ? (kGroupDynamic | kGroupTrigger)
                          : (kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupTerrain);
}

void RefreshBodyMass(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (rb.isKinematic()) {
    // Zero mass is Bullet's mark for a body that forces cannot move.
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
  // setMassProps stores only the local inertia; the world-space tensor the solver uses has to be
  // derived again.
  body.updateInertiaTensor();
  // A body's surface is that of its first collider with a material.
  const Collider* surface = b.children.empty() ? nullptr : b.children.front()->collider;
  for (ColliderEntry* e : b.children)
    if (e->collider->material) {
      surface = e->collider;
      break;
    }
  if (surface)
    ApplyMaterial(body, *surface);
}

}  // namespace

// Puts a body into the world (again) with its current kind, mass, gravity and constraints.
static void ApplyBodyType(WorldState& st, BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  // Bullet files a body by its group, mask and static flag at the moment it is added, so the body
  // is taken out before these change and added again at the end.
  if (b.inWorld) {
    st.world.removeRigidBody(&body);
    b.inWorld = false;
  }
  RefreshBodyMass(b);
  // This must follow RefreshBodyMass: setMassProps raises the static flag when the mass is zero.
  // Both kind flags are cleared here and only the kinematic one is set again.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic()) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body is driven by its transform, so Bullet must not put it to sleep between
    // moves.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    // Forced, because plain setActivationState does not take a body out of DISABLE_DEACTIVATION,
    // and one that used to be kinematic would never sleep again.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // The flag has to be right before addRigidBody, which gives the world's gravity to a dynamic
  // body unless the flag forbids it. Without gravity, the value from an earlier stay in the world
  // is zeroed as well.
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  int c = rb.constraints();
  using namespace RigidbodyConstraints;
  // A factor of 0 blocks motion along its axis and 1 leaves it whole: FreezePositionY alone gives
  // (1, 0, 1).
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
    // The probe ball has to fit inside the shape, so its radius is 0.4 of the thinnest side:
    // bounds of 0.1 by 0.1 by 0.5 give 0.04. A radius of 0 means the body is not swept.
    b.sweepRadius = 0.4f * std::min({size.x(), size.y(), size.z()});
  }
  st.world.addRigidBody(&body, BodyGroup(rb), BodyMask(rb));
  b.inWorld = true;
}

namespace {

// Relies on desc, shape and trigger being current, so it comes after Rebuild. A collider whose
// shape could not be built keeps its entry but gets no object, and nothing strikes it.
void AddStandalone(WorldState& st, ColliderEntry& e) {
  if (!e.shape) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(e.shape.get());
  object->setUserIndex(kKindCollider);
  // The entry's address stays valid while the list is reordered, because the list holds owning
  // pointers and not the entries themselves.
  object->setUserPointer(&e);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds the overlaps of such an object but does not push anything out of it.
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  ApplyMaterial(*object, *e.collider);
  Collider::ShapePose pose = e.collider->shapePose(e.desc);
  object->setWorldTransform(btTransform(ToBt(pose.rotation), ToBt(pose.position)));
  // A solid collider without a body needs to meet only dynamic bodies; a trigger must also notice
  // kinematic ones.
  int group = kGroupStatic, mask = kGroupDynamic;
  if (e.trigger) {
    group = kGroupTrigger;
    mask = kGroupDynamic | kGroupKinematic;
  } else if (e.desc.kind == ColliderShape::Kind::Terrain) {
    group = kGroupTerrain;
    mask = kGroupDynamic;
  }
  st.world.addCollisionObject(object.get(), group, mask);
  e.object = std::move(object);
}

void RemoveStandalone(WorldState& st, ColliderEntry& e) {
  if (!e.object) return;
  st.world.removeCollisionObject(e.object.get());
  e.object.reset();
}

// Undoing the body's pose leaves the shape's place relative to it: with no rotation, a body at x =
// 10 and a shape at x = 12 give x = 2.
btTransform LocalPoseInBody(const ColliderEntry& e, const BodyEntry& b) {
  Collider::ShapePose pose = e.collider->shapePose(e.desc);
  return PoseOf(b.rigidbody->transform()).inverse() * btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// A collider's childIndex must match its place both in the compound and in children, since
// ColliderOf looks up Bullet's child index there. The body is applied again afterwards because its
// inertia, surface and sweep radius come from its children.
void AttachToBody(WorldState& st, ColliderEntry& e, BodyEntry& b) {
  if (!e.shape) return;
  b.compound->addChildShape(LocalPoseInBody(e, b), e.shape.get());
  e.body = &b;
  e.childIndex = int(b.children.size());
  b.children.push_back(&e);
  ApplyBodyType(st, b);
}

// With children A, B and C, taking out B at index 1 moves C to index 1 in both lists. refresh is
// false when the body itself is leaving, since ApplyBodyType would put it back into the world.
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
  // Reset after the move above, because the entry may itself be the last child and would otherwise
  // get its old index back.
  e.childIndex = -1;
  if (refresh) ApplyBodyType(st, *b);
}

// Places a collider where it belongs now: in its nearest body's shape, or on its own.
void Place(WorldState& st, ColliderEntry& e, const Rigidbody* skip = nullptr) {
  Rigidbody* owner = NearestBody(*e.collider, skip);
  // A trigger keeps an object of its own even below a body, so it adds nothing to that body's mass
  // or contacts; ownerBody only records whose it is.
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

void Unplace(WorldState& st, ColliderEntry& e) {
  if (e.body)
    DetachFromBody(st, e, true);
  else
    RemoveStandalone(st, e);
}

// Replaces the shape, which Bullet knows by a raw pointer, so a collider already in the world must
// go through Unplace first and Place afterwards, as SyncAll does.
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
  WorldState& st = *state_;
  auto entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.collider = &c;
  e.slot = st.colliders.size();
  c.setPhysicsEntry(&e);
  st.colliders.push_back(std::move(entry));
  Rebuild(st, e);
  Place(st, e);
  // A terrain collider is watched through its terrain's transform. SyncAll picks the transform by
  // the same rule; if the two differed, the next sync would see a change that never happened.
  e.stamp = StampOf(e.desc.terrain ? e.desc.terrain->transform() : c.transform());
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderEntry* e = c.physicsEntry();
  if (!e) return;
  WorldState& st = *state_;
  // The zones and bodies it was inside hear that it left, at the next step, if it still exists then.
  for (auto it = st.overlaps.begin(); it != st.overlaps.end();) {
    if (it->first.a == &c || it->first.b == &c) {
      Collider* partner = const_cast<Collider*>(it->first.a == &c ? it->first.b : it->first.a);
      // The object's id is stored beside the pointer so that the departed collider can still be
      // identified when the exit is delivered.
      st.pendingExits.push_back({partner, &c, c.gameObject().id()});
      it = st.overlaps.erase(it);
    } else {
      ++it;
    }
  }
  // Nothing is delivered to a collider that is out of the world.
  st.pendingExits.erase(std::remove_if(st.pendingExits.begin(), st.pendingExits.end(),
                                       [&](const PendingExit& x) { return x.receiver == &c; }),
                        st.pendingExits.end());
  for (auto it = st.contacts.begin(); it != st.contacts.end();)
    it = (it->first.a == &c || it->first.b == &c) ? st.contacts.erase(it) : std::next(it);

  Unplace(st, *e);
  c.setPhysicsEntry(nullptr);
  std::size_t slot = e->slot;
  // The last entry takes the freed place, so its slot must be corrected. pop_back then destroys
  // the removed entry together with its shape, which is why Unplace has to come first.
  if (slot + 1 != st.colliders.size()) {
    std::swap(st.colliders[slot], st.colliders.back());
    st.colliders[slot]->slot = slot;
  }
  st.colliders.pop_back();
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.physicsEntry()) return;
  WorldState& st = *state_;
  auto entry = std::make_unique<BodyEntry>();
  BodyEntry& b = *entry;
  b.rigidbody = &rb;
  b.slot = st.bodies.size();
  b.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b.compound.get(), btVector3(0, 0, 0));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kKindBody);
  b.body->setUserPointer(&b);
  btTransform pose = PoseOf(rb.transform());
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  // Has to precede the loop below: NearestBody counts only bodies that have an entry, so without
  // it no collider would be found to belong to this one.
  rb.setPhysicsEntry(&b);
  st.bodies.push_back(std::move(entry));

  // Colliders below it whose nearest body is now this one become its shape.
  for (std::size_t i = 0; i < st.colliders.size(); ++i) {
    ColliderEntry& e = *st.colliders[i];
    if (!e.collider->transform().IsChildOf(rb.transform())) continue;
    if (NearestBody(*e.collider) != &rb) continue;
    // A trigger stays where it is in the world; only its owner changes.
    if (e.trigger) {
      e.ownerBody = &rb;
      continue;
    }
    if (e.body)
      DetachFromBody(st, e, true);
    else
      RemoveStandalone(st, e);
    // Joined by hand and not through AttachToBody, so that the mass is worked out and the body
    // added once after the loop, not once for each child.
    if (e.shape) {
      b.compound->addChildShape(LocalPoseInBody(e, b), e.shape.get());
      e.body = &b;
      e.childIndex = int(b.children.size());
      b.children.push_back(&e);
    }
  }
  ApplyBodyType(st, b);
  // The body carries on with the velocities held by the Rigidbody, such as those Remove saved when
  // it was last taken out. This follows ApplyBodyType, which zeroes the velocities of a kinematic
  // body.
  if (!rb.isKinematic()) {
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  b.stamp = StampOf(rb.transform());
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.physicsEntry();
  if (!b) return;
  WorldState& st = *state_;
  // Read before the entry goes, as the Bullet body is destroyed with it.
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) st.world.removeRigidBody(b->body.get());
  b->inWorld = false;
  rb.setPhysicsEntry(nullptr);
  // Its colliders fall back to a body further up, or stand on their own.
  std::vector<ColliderEntry*> children = b->children;
  for (ColliderEntry* e : children) DetachFromBody(st, *e, false);
  for (ColliderEntry* e : children) Place(st, *e, &rb);
  // Triggers are not among the children, so their owner is looked up separately; otherwise
  // ownerBody would keep pointing at a body that has left.
  for (auto& e : st.colliders)
    if (e->ownerBody == &rb) e->ownerBody = NearestBody(*e->collider, &rb);
  std::size_t slot = b->slot;
  if (slot + 1 != st.bodies.size()) {
    std::swap(st.bodies[slot], st.bodies.back());
    st.bodies[slot]->slot = slot;
  }
  st.bodies.pop_back();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
  // A body outside the world needs nothing here: Add applies its current settings when it enters.
  if (BodyEntry* b = rb.physicsEntry()) ApplyBodyType(*state_, *b);
}

// ---------------------------------------------------------------- transform sync

void PhysicsWorld::SyncTransforms() {
  // Skips the full walk when no transform has changed since the last sync and changed_ is not set.
  // FixedStep calls SyncAll directly and does not depend on this test.
  if (!changed_ && syncedChanges_ == Transform::changeCount()) return;
  SyncAll();
}

void PhysicsWorld::SyncAll() {
  changed_ = false;
  syncedChanges_ = Transform::changeCount();
  WorldState& st = *state_;
  for (auto& owned : st.bodies) {
    BodyEntry& b = *owned;
    ChainStamp stamp = StampOf(b.rigidbody->transform());
    if (stamp == b.stamp) continue;
    b.stamp = stamp;
    btTransform pose = PoseOf(b.rigidbody->transform());
    // A stamp can change while the pose stays the same, for instance when equal values are
    // written. Stopping here keeps that from waking a sleeping body.
    if (SamePose(pose, b.body->getWorldTransform())) continue;
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // A sleeping body that is moved has to wake, or it would hang where it was put.
    if (!b.rigidbody->isKinematic()) b.body->activate(true);
    // The world does not refresh all boxes by itself (see WorldState), so ray queries made before
    // the next step would look for the body in its old place.
    if (b.inWorld) st.world.updateSingleAabb(b.body.get());
  }
  for (std::size_t i = 0; i < st.colliders.size(); ++i) {
    ColliderEntry& e = *st.colliders[i];
    Collider& c = *e.collider;
    ColliderShape desc = c.shapeDescription();
    ChainStamp stamp = StampOf(desc.terrain ? desc.terrain->transform() : c.transform());
    bool triggerChanged = c.isTrigger() != e.trigger;
    if (stamp == e.stamp && desc == e.desc && !triggerChanged) {
      // A change of material alters no stamp, so a collider with its own object has its surface
      // copied on each sync.
      if (e.object) ApplyMaterial(*e.object, c);
      continue;
    }
    // Worked out before the new stamp replaces the old one.
    bool relinked = stamp.links != e.stamp.links;
    e.stamp = stamp;
    Collider::ShapePose pose = c.shapePose(desc);
    // Scale is part of the built shape, so a new scale takes the same path as a new size: out of
    // the world, built again, placed again.
    if (!(desc == e.desc) || !(pose.scale == e.scale) || triggerChanged) {
      Unplace(st, e);
      Rebuild(st, e);
      Place(st, e);
      continue;
    }
    if (relinked) {
      // Reparenting can put another body nearest. The shape itself is still right, so the collider
      // is only placed anew, without a rebuild.
      Rigidbody* owner = NearestBody(c);
      Rigidbody* current = e.body ? e.body->rigidbody : nullptr;
      if (!e.trigger && owner != current) {
        Unplace(st, e);
        Place(st, e);
        continue;
      }
      if (e.trigger) e.ownerBody = owner;
    }
    if (e.body) {
      btTransform local = LocalPoseInBody(e, *e.body);
      // A collider that merely travels with its body ends here: its local pose is unchanged, and
      // the compound need not be touched.
      if (SamePose(local, e.body->compound->getChildTransform(e.childIndex))) continue;
      e.body->compound->updateChildTransform(e.childIndex, local, true);
      if (e.body->inWorld) st.world.updateSingleAabb(e.body->body.get());
    } else if (e.object) {
      btTransform world(ToBt(pose.rotation), ToBt(pose.position));
      ApplyMaterial(*e.object, c);
      if (SamePose(world, e.object->getWorldTransform())) continue;
      e.object->setWorldTransform(world);
      st.world.updateSingleAabb(e.object.get());
    }
  }
}

// ---------------------------------------------------------------- the step

namespace {

// Sweep hits of a fast body: the nearest solid thing that is not the body itself.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self) {
    // Taking over the body's own filter makes the sweep stop at the same things its contacts
    // would. The body must be in the world, or it has no broadphase handle.
    m_collisionFilterGroup = self->getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = self->getBroadphaseHandle()->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The sweep starts inside the body, which would otherwise be its own first hit. Triggers are
    // passed through because they stop nothing.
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
    // A move no longer than the probe's radius is left to ordinary contacts. With a radius of
    // 0.04, a body at 300 units a second moves 6 units in a step of 0.02 seconds and is swept.
    if (motion.length2() <= b->sweepRadius * b->sweepRadius) continue;
    btSphereShape probe(b->sweepRadius);
    btTransform from(after.getRotation(), before.getOrigin());
    btTransform to(after.getRotation(), after.getOrigin());
    SweepCallback cb(&body, from.getOrigin(), to.getOrigin());
    st.world.convexSweepTest(&probe, from, to, cb);
    if (!cb.hasHit()) continue;
    // A hit fraction of 0.25 on a move of 6 puts the body 1.5 along its path. Its velocity is left
    // alone, so the next step still has the full speed of the impact.
    after.setOrigin(before.getOrigin() + motion * cb.m_closestHitFraction);
    body.setWorldTransform(after);
    body.setInterpolationWorldTransform(after);
    st.world.updateSingleAabb(&body);
  }
}

}  // namespace

// One step runs in a fixed order: exits left over from removed colliders, transforms into Bullet,
// drag, simulation, the sweep, poses back to the transforms, and the step's events last, when
// positions and stamps are settled.
void PhysicsWorld::FixedStep(Engine&, float dt) {
  WorldState& st = *state_;
  ++steps_;
  DeliverPendingExits();
  SyncAll();
  for (auto& owned : st.bodies) {
    BodyEntry& b = *owned;
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic()) {
      b.velocityBeforeStep = Vector3{};
      continue;
    }
    if (body.isActive()) {
      // Dividing cannot turn the velocity round, however strong the drag: a drag of 100 at 0.02
      // seconds divides by 3, while multiplying by 1 - 2 would reverse it.
      if (rb.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * dt));
      if (rb.angularDrag > 0) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag * dt));
    }
    // Kept because the contacts solved in this step will change the velocity; this is the speed
    // the body arrives with, after drag.
    b.velocityBeforeStep = FromBt(body.getLinearVelocity());
  }

  // The poses have to be copied before the simulation, as they are the starting points of the
  // sweep.
  std::vector<std::pair<BodyEntry*, btTransform>> fast;
  for (auto& owned : st.bodies)
    if (owned->sweepRadius > 0 && !owned->rigidbody->isKinematic() && owned->body->isActive())
      fast.emplace_back(owned.get(), owned->body->getWorldTransform());

  // Zero substeps makes Bullet advance by exactly dt in one go. Its default would count in steps
  // of 1/60 second and carry the remainder over.
  st.world.stepSimulation(dt, 0);
  SweepFastBodies(st, fast);

  // Dynamic bodies write their poses back, parents before children.
  std::vector<BodyEntry*> moved;
  for (auto& owned : st.bodies) {
    BodyEntry& b = *owned;
    Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic()) continue;
    btRigidBody& body = *b.body;
    float maxSpin = std::max(rb.maxAngularVelocity, 0.0f);
    btVector3 spin = body.getAngularVelocity();
    // Shortens the spin without changing its axis: 10 under a limit of 7 becomes 7. A negative
    // limit counts as 0 and stops the spin.
    if (spin.length2() > maxSpin * maxSpin) body.setAngularVelocity(spin.normalized() * maxSpin);
    // Bodies that did not move are left out, so their transforms keep their versions and the next
    // sync can skip them.
    if (!SamePose(body.getWorldTransform(), PoseOf(rb.transform()))) moved.push_back(&b);
  }
  auto depth = [](const BodyEntry* b) {
    int d = 0;
    for (const Transform* t = b->rigidbody->transform().parent(); t; t = t->parent()) ++d;
    return d;
  };
  // Writing a parent's pose carries its children along, so a child written first would be dragged
  // off its own result. Fewer ancestors go first; bodies of equal depth keep their order.
  std::stable_sort(moved.begin(), moved.end(), [&](const BodyEntry* x, const BodyEntry* y) { return depth(x) < depth(y); });
  for (BodyEntry* b : moved) {
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.setPosition(FromBt(pose.getOrigin()));
    t.setRotation(FromBt(pose.getRotation()));
  }
  // Taken in a second loop, since a parent's write also alters the chain of the bodies below it.
  // With stale stamps the next SyncAll would compare the poses of bodies that only Bullet had
  // moved.
  for (BodyEntry* b : moved) b->stamp = StampOf(b->rigidbody->transform());

  DeliverStepEvents();
}

}  // namespace engine
