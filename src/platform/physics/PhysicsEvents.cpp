// Collision-enter and trigger enter/exit callbacks, found in Bullet's contact manifolds after a step.
// A pair starts touching when its contacts close to within kTouchDistance (triggers: overlap) and
// stays touching while Bullet keeps any contact point for it, so resting bodies do not flicker and a
// bouncing shell reports every landing.
#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

constexpr float kTouchDistance = 0.005f;

// This step's entry for a pair, reusing an entry (and its points' room) of an earlier step.
PairTouch& TouchOf(StepScratch& sc, const PairKey& key) {
  for (std::size_t i = sc.used; i-- > 0;)
    if (sc.touching[i].key == key) return sc.touching[i];
  if (sc.used == sc.touching.size()) sc.touching.emplace_back();
  PairTouch& t = sc.touching[sc.used++];
  t.key = key;
  t.a = t.b = nullptr;
  t.closest = 1e30f;
  t.points.clear();
  return t;
}

// The objects that hear about a collider: its own and its body's when that is another one.
template <class Fn>
void ForEachReceiver(Collider& c, Fn&& fn) {
  GameObject& own = c.gameObject();
  fn(own);
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &own) fn(rb->gameObject());
}

template <class Fn>
void ForEachListener(GameObject& obj, Fn&& fn) {
  if (obj.destroyed() || !obj.activeInHierarchy()) return;
  // Index loop: a callback may add components.
  for (std::size_t i = 0; i < obj.components().size(); ++i) {
    Component* comp = obj.components()[i].get();
    if (comp->isActiveAndEnabled()) fn(*comp);
  }
}

Vector3 VelocityOf(const Collider& c) {
  if (const ColliderEntry* e = c.physicsEntry(); e && e->body) return e->body->velocityBeforeStep;
  return {};
}

Collision MakeCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& pointsFromSelf) {
  Collision col;
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.gameObject = &other.gameObject();
  col.transform = col.rigidbody ? &col.rigidbody->transform() : &other.transform();
  col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  col.contacts = pointsFromSelf;
  return col;
}

std::vector<ContactPoint> Flipped(const std::vector<ContactPoint>& points) {
  std::vector<ContactPoint> out = points;
  for (ContactPoint& p : out) {
    p.normal = -p.normal;
    std::swap(p.thisCollider, p.otherCollider);
  }
  return out;
}

void SendTrigger(Collider& receiver, Collider& other, bool enter) {
  ForEachReceiver(receiver, [&](GameObject& obj) {
    ForEachListener(obj, [&](Component& comp) {
      if (!other.inWorld() && enter) return;
      if (enter)
        comp.OnTriggerEnter(other);
      else
        comp.OnTriggerExit(other);
    });
  });
}

}  // namespace

void PhysicsWorld::DeliverPendingExits() {
  WorldState& st = *state_;
  if (st.pendingExits.empty()) return;
  std::vector<PendingExit> exits = std::move(st.pendingExits);
  st.pendingExits.clear();
  FrameLoop& engine = FrameLoop::current();
  for (const PendingExit& x : exits) {
    GameObject* owner = engine.FindById(x.leftObject);
    if (!owner || owner->destroyed() || x.left->destroyed() || !x.receiver->inWorld()) continue;
    SendTrigger(*x.receiver, *x.left, false);
  }
}

void PhysicsWorld::DeliverStepEvents() {
  WorldState& st = *state_;
  StepScratch& sc = st.scratch;

  // What touches what after this step.
  sc.used = 0;
  int manifolds = st.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = st.dispatcher.getManifoldByIndexInternal(m);
    int n = manifold->getNumContacts();
    if (n == 0) continue;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      Collider* a = ColliderOf(manifold->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(manifold->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      const ColliderEntry* ea = a->physicsEntry();
      const ColliderEntry* eb = b->physicsEntry();
      bool trigger = ea->trigger || eb->trigger;
      PairKey key;
      if (trigger) {
        // (zone, visitor); a zone never reports the body it rides on.
        const ColliderEntry* zone = ea->trigger ? ea : eb;
        Collider* visitor = ea->trigger ? b : a;
        if (zone->ownerBody && visitor->attachedRigidbody() == zone->ownerBody) continue;
        key = {zone->collider, visitor};
      } else {
        key = ContactKey(a, b);
      }
      PairTouch& t = TouchOf(sc, key);
      if (!t.a) {
        t.a = a;
        t.b = b;
      }
      float d = pt.getDistance();
      t.closest = std::min(t.closest, d);
      if (t.a == a) {
        Vector3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        t.points.push_back({mid, FromBt(pt.m_normalWorldOnB).normalized(), d, a, b});
      }
    }
  }

  // Taken out of the scratch while in use, so a callback that steps the world cannot clobber it.
  std::vector<StepEvent> events = std::move(sc.events);
  events.clear();

  // Collisions: a new pair counts once it is really touching.
  PairSet& contacts = sc.contacts;
  PairSet& overlaps = sc.overlaps;
  contacts.clear();
  overlaps.clear();
  for (std::size_t i = 0; i < sc.used; ++i) {
    PairTouch& t = sc.touching[i];
    const PairKey& key = t.key;
    bool trigger = t.a->physicsEntry()->trigger || t.b->physicsEntry()->trigger;
    const PairSet& current = trigger ? st.overlaps : st.contacts;
    PairSet& next = trigger ? overlaps : contacts;
    float enterAt = trigger ? 0.0f : kTouchDistance;
    if (Holds(current, key)) {
      next.push_back(key);
    } else if (t.closest <= enterAt) {
      next.push_back(key);
      if (trigger) {
        events.push_back({StepEvent::TriggerEnter, const_cast<Collider*>(key.a), const_cast<Collider*>(key.b), {}});
      } else {
        std::vector<ContactPoint> points;
        for (const ContactPoint& p : t.points)
          if (p.separation <= kTouchDistance) points.push_back(p);
        events.push_back({StepEvent::CollisionEnter, t.a, t.b, std::move(points)});
      }
    }
  }
  std::sort(contacts.begin(), contacts.end());
  std::sort(overlaps.begin(), overlaps.end());
  for (const PairKey& key : st.overlaps)
    if (!Holds(overlaps, key))
      events.push_back({StepEvent::TriggerExit, const_cast<Collider*>(key.a), const_cast<Collider*>(key.b), {}});
  // The old sets become next step's scratch, keeping their room.
  std::swap(st.contacts, contacts);
  std::swap(st.overlaps, overlaps);

  // Callbacks last: they may move, disable or destroy anything.
  for (StepEvent& ev : events) {
    if (!ev.x->inWorld() || !ev.y->inWorld()) continue;
    switch (ev.kind) {
      case StepEvent::CollisionEnter: {
        Collision forX = MakeCollision(*ev.x, *ev.y, ev.points);
        Collision forY = MakeCollision(*ev.y, *ev.x, Flipped(ev.points));
        ForEachReceiver(*ev.x, [&](GameObject& obj) {
          ForEachListener(obj, [&](Component& comp) { comp.OnCollisionEnter(forX); });
        });
        if (!ev.y->inWorld()) break;
        ForEachReceiver(*ev.y, [&](GameObject& obj) {
          ForEachListener(obj, [&](Component& comp) { comp.OnCollisionEnter(forY); });
        });
        break;
      }
      case StepEvent::TriggerEnter:
        SendTrigger(*ev.x, *ev.y, true);
        if (ev.x->inWorld() && ev.y->inWorld()) SendTrigger(*ev.y, *ev.x, true);
        break;
      case StepEvent::TriggerExit:
        SendTrigger(*ev.x, *ev.y, false);
        if (ev.x->inWorld() && ev.y->inWorld()) SendTrigger(*ev.y, *ev.x, false);
        break;
    }
  }
  sc.events = std::move(events);
}

}  // namespace engine
