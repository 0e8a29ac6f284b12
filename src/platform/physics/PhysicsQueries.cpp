// Ray casts through Bullet's broadphase trees, filtered by our layers, trigger policy and enabled flags.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

// One hit per collider: its nearest.
struct RawHit {
  Collider* collider;
  const btCollisionObject* object;
  float fraction;
  btVector3 normal;  // world space
};

// The all-hits rays' list, kept from ray to ray (no ray casts another while it runs).
std::vector<RawHit>& RawHits() {
  static std::vector<RawHit> hits;
  hits.clear();
  return hits;
}

class QueryCallback final : public btCollisionWorld::RayResultCallback {
 public:
  QueryCallback(int mask, bool triggers, bool all, Vector3 origin, std::vector<RawHit>& list)
      : hits(list), mask_(mask), triggers_(triggers), all_(all), origin_(origin) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kKindCollider) {
      const auto* e = static_cast<const ColliderEntry*>(object->getUserPointer());
      return Accepts(*e->collider, e->trigger);
    }
    // A body's colliders may sit on different layers: each is judged when struck.
    return object->getUserIndex() == kKindBody;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_collisionObject;
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(object, child);
    if (!c) return m_closestHitFraction;
    const ColliderEntry* e = c->physicsEntry();
    if (object->getUserIndex() == kKindBody && !Accepts(*c, e->trigger)) return m_closestHitFraction;
    // A ray that starts inside a collider does not strike it (the ground is never "inside").
    if (e->desc.kind != ColliderShape::Kind::Terrain && c->ContainsPoint(origin_)) return m_closestHitFraction;
    btVector3 normal =
        normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float fraction = r.m_hitFraction;
    if (all_) {
      auto it = std::find_if(hits.begin(), hits.end(), [&](const RawHit& h) { return h.collider == c; });
      if (it == hits.end())
        hits.push_back({c, object, fraction, normal});
      else if (fraction < it->fraction)
        *it = {c, object, fraction, normal};
      return m_closestHitFraction;  // stays 1: keep looking past this hit
    }
    if (fraction >= m_closestHitFraction && nearest) return m_closestHitFraction;
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    // The nearest hit is kept apart from the list: a single ray allocates nothing.
    nearest = RawHit{c, object, fraction, normal};
    return fraction;
  }

  bool wantsTriggers() const { return triggers_; }

  std::vector<RawHit>& hits;       // every collider struck (all-hits rays)
  std::optional<RawHit> nearest;  // the nearest (single rays)

 private:
  bool Accepts(const Collider& c, bool trigger) const {
    if (trigger && !triggers_) return false;
    return LayerMask(mask_).Contains(c.gameObject().layer());
  }

  int mask_;
  bool triggers_;
  bool all_;
  Vector3 origin_;
};

// How far the ray may usefully go: to where it leaves the box around everything in the world.
bool ClipToWorld(const btBroadphaseInterface& broadphase, Vector3 origin, Vector3 dir, float maxDistance,
                 float& length) {
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  lo -= btVector3(1, 1, 1);
  hi += btVector3(1, 1, 1);
  float tNear = 0, tFar = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    float o = origin[axis], d = dir[axis];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  length = tFar;
  return length > 0;
}

// The broadphase trees' nodes still to look at, kept from ray to ray (no ray casts another while
// it runs); it grows, once, only for a tree deeper than it.
std::vector<const btDbvtNode*>& RayStack() {
  static std::vector<const btDbvtNode*> stack(128);
  return stack;
}

// The ray through both of the broadphase's trees, in Bullet's own order, then the triggers' tree
// when the query strikes triggers, each leaf it reaches tested against its object's shape.
// Bullet's walk reaches every box to the ray's far end; this one stops short of the boxes beyond
// the nearest hit so far, which only a ray that wants every hit still looks into.
void WalkRay(const TriggerBroadphase& broadphase, const btVector3& from, const btVector3& to, QueryCallback& cb) {
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  dir /= length;
  const btVector3 inverse(dir.x() == 0 ? BT_LARGE_FLOAT : 1 / dir.x(), dir.y() == 0 ? BT_LARGE_FLOAT : 1 / dir.y(),
                          dir.z() == 0 ? BT_LARGE_FLOAT : 1 / dir.z());
  const unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
  btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
  fromPose.setOrigin(from);
  toPose.setOrigin(to);
  // A little past the nearest hit, so that rounding never drops a box the hit lies in.
  auto reach = [&] { return cb.m_closestHitFraction * length * btScalar(1.0001) + btScalar(0.001); };
  btScalar farthest = reach();
  // The walk's place in the stack is held here, not in the kept list, so the shape tests
  // between its steps cannot make it reload.
  std::vector<const btDbvtNode*>& kept = RayStack();
  const btDbvtNode** stack = kept.data();
  std::size_t room = kept.size() - 2;
  const btDbvt* trees[] = {&broadphase.m_sets[0], &broadphase.m_sets[1],
                           cb.wantsTriggers() ? &broadphase.triggers() : nullptr};
  for (const btDbvt* walked : trees) {
    if (!walked || !walked->m_root) continue;
    std::size_t depth = 0;
    stack[depth++] = walked->m_root;
    while (depth > 0) {
      const btDbvtNode* node = stack[--depth];
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar enter = 0;
      if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, farthest)) continue;
      if (node->isinternal()) {
        if (depth > room) {
          kept.resize(kept.size() * 2);
          stack = kept.data();
          room = kept.size() - 2;
        }
        stack[depth++] = node->childs[0];
        stack[depth++] = node->childs[1];
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!cb.needsCollision(proxy)) continue;
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                      cb);
      // A hit at the ray's very start: nothing can come nearer.
      if (cb.m_closestHitFraction == 0) return;
      farthest = reach();
    }
  }
}

RaycastHit MakeHit(const RawHit& raw, Vector3 origin, Vector3 dir, float length) {
  RaycastHit hit;
  hit.collider = raw.collider;
  hit.distance = raw.fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(raw.normal).normalized();
  const ColliderEntry* e = raw.collider->physicsEntry();
  hit.rigidbody = e->body ? e->body->rigidbody : nullptr;
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &raw.collider->transform();
  hit.isTerrain = e->desc.kind == ColliderShape::Kind::Terrain;
  return hit;
}

bool PrepareRay(Vector3& dir, float maxDistance, Vector3 origin) {
  if (!(maxDistance > 0)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  float m = dir.magnitude();
  if (!(m > 1e-12f) || !std::isfinite(m)) return false;
  dir = dir / m;
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, float maxDistance, int layerMask, bool hitTriggers,
                           RaycastHit* hit) {
  if (!PrepareRay(dir, maxDistance, origin)) return false;
  SyncTransforms();
  float length = 0;
  if (!ClipToWorld(state_->broadphase, origin, dir, maxDistance, length)) return false;
  QueryCallback cb(layerMask, hitTriggers, false, origin, RawHits());
  WalkRay(state_->broadphase, ToBt(origin), ToBt(origin + dir * length), cb);
  if (!cb.nearest) return false;
  if (hit) *hit = MakeHit(*cb.nearest, origin, dir, length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  RaycastAll(origin, dir, maxDistance, layerMask, hitTriggers, out);
  return out;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, int layerMask, bool hitTriggers,
                              std::vector<RaycastHit>& out) {
  out.clear();
  if (!PrepareRay(dir, maxDistance, origin)) return;
  SyncTransforms();
  float length = 0;
  if (!ClipToWorld(state_->broadphase, origin, dir, maxDistance, length)) return;
  QueryCallback cb(layerMask, hitTriggers, true, origin, RawHits());
  WalkRay(state_->broadphase, ToBt(origin), ToBt(origin + dir * length), cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
  out.reserve(cb.hits.size());
  for (const RawHit& raw : cb.hits) out.push_back(MakeHit(raw, origin, dir, length));
}

// ---------------------------------------------------------------- the static facade

bool Physics::queriesHitTriggers = false;

namespace {
bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}
}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::setGravity(Vector3 g) { PhysicsWorld::Get().setGravity(g); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), hits);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

GameObject* RaycastHit::gameObject() const { return transform ? &transform->gameObject() : nullptr; }

}  // namespace engine
