/*
 * Keeps proxies of the trigger group in a third tree beside the two that Bullet's broadphase
 * maintains, and extends each operation to cover it. A new or moved trigger is tested against both
 * of Bullet's trees, and a new or moved body against the trigger tree; triggers are not paired
 * with each other. The pairs go into the base class's pair cache, so Bullet's own cleanup in
 * calculateOverlappingPairs also drops trigger pairs that have parted.
 */
#include "platform/physics/TriggerBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <new>

namespace engine::physics {

namespace {

// Adds the pair of each leaf it meets with one leaf, as Bullet's own broadphase does.
struct PairAdder final : btDbvt::ICollide {
  PairAdder(btDbvtBroadphase& bp, btDbvtNode* with) : broadphase(bp), leaf(with) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    // The base class's default hashed cache applies the collision filter and returns the existing
    // pair on a repeat, so searching again after each move creates no duplicates.
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    // Bullet uses this count to decide how many pairs its next cleanup examines, so pairs added
    // here must be counted as well.
    ++broadphase.m_newpairs;
  }
  void Process(const btDbvtNode* n) override { Process(n, leaf); }
  btDbvtBroadphase& broadphase;
  btDbvtNode* leaf;
};

struct RayToCallback final : btDbvt::ICollide {
  explicit RayToCallback(btBroadphaseRayCallback& cb) : callback(cb) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseRayCallback& callback;
};

struct AabbToCallback final : btDbvt::ICollide {
  explicit AabbToCallback(btBroadphaseAabbCallback& cb) : callback(cb) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& callback;
};

}  // namespace

TriggerBroadphase::~TriggerBroadphase() = default;

void TriggerBroadphase::PairWith(const btDbvt& tree, btDbvtNode* leaf) {
  if (!tree.m_root) return;
  PairAdder adder(*this, leaf);
  // The call is non-const because it reuses a work stack stored in the tree; the nodes are not
  // changed. Two searches must therefore not run on one tree at once.
  const_cast<btDbvt&>(tree).collideTTpersistentStack(tree.m_root, leaf, adder);
}

btBroadphaseProxy* TriggerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  // The group is compared as a whole, not as a bit mask: a group that merely includes the trigger
  // bit goes to Bullet's trees.
  if (group != triggerGroup_) {
    auto* proxy = static_cast<btDbvtProxy*>(
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
    PairWith(triggers_, proxy->leaf);
    return proxy;
  }
  // Allocated by hand with 16-byte alignment, so destroyProxy must pair it with an explicit
  // destructor call and btAlignedFree.
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
  proxy->stage = STAGECOUNT + 1;  // on none of Bullet's stage lists
  // Draws on the same counter as Bullet's proxies, since the pair cache identifies pairs by these
  // ids and they must not repeat across the two kinds.
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = triggers_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  PairWith(m_sets[1], proxy->leaf);
  PairWith(m_sets[0], proxy->leaf);
  return proxy;
}

void TriggerBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  // The group stored in the proxy tells which tree holds its leaf, so it must not change while the
  // proxy exists.
  if (!IsTrigger(*absproxy)) {
    btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  triggers_.remove(proxy->leaf);
  // Must come before the proxy is freed, or the cache would keep pairs pointing at released
  // memory.
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  proxy->~btDbvtProxy();
  btAlignedFree(proxy);
  m_needcleanup = true;
}

void TriggerBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (!IsTrigger(*absproxy)) {
    // Bullet moves it in its own trees and pairs it there; when it moved (a new leaf in the moving
    // tree, or its leaf there moved: Bullet counts those), its pairs with the triggers are looked
    // for too.
    const btDbvtNode* leafBefore = proxy->leaf;
    const unsigned movesBefore = m_updates_done;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    // A body that shifts within the margin of its leaf changes neither value, so the search is
    // skipped.
    if (proxy->leaf != leafBefore || m_updates_done != movesBefore) PairWith(triggers_, proxy->leaf);
    return;
  }
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved;
  if (Intersect(proxy->leaf->volume, box)) {
    // Moving: as Bullet moves its own, kept while the box stays inside the leaf's.
    btDbvtVolume grown = box;
    // Returns false and leaves the tree alone when the leaf already contains the box. Otherwise it
    // widens grown in place by gDbvtMargin and reinserts the leaf, so small movements afterwards
    // cost no new search.
    moved = triggers_.update(proxy->leaf, grown, btVector3(0, 0, 0), gDbvtMargin);
  } else {
    triggers_.update(proxy->leaf, box);
    moved = true;
  }
  // The exact box is stored even when the wider leaf stays put, so this has to precede the early
  // return.
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (!moved) return;
  m_needcleanup = true;
  PairWith(m_sets[1], proxy->leaf);
  PairWith(m_sets[0], proxy->leaf);
}

void TriggerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The base class rebalances only its own two trees. The leading 1 guarantees a pass even when
  // the integer division gives 0.
  triggers_.optimizeIncremental(1 + triggers_.m_leaves * m_dupdates / 100);
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void TriggerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  if (!triggers_.m_root) return;
  RayToCallback callback(rayCallback);
  btAlignedObjectArray<const btDbvtNode*> stack;
  triggers_.rayTestInternal(triggers_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                            rayCallback.m_lambda_max, aabbMin, aabbMax, stack, callback);
}

void TriggerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  AabbToCallback to(callback);
  // collideTV does nothing for a null root, so an empty trigger tree needs no check.
  triggers_.collideTV(triggers_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), to);
}

void TriggerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  if (!triggers_.m_root) return;
  // With both its trees empty, Bullet reports a zero box at the origin. Merging that would stretch
  // the result: triggers spanning x 10 to 12 would come out as 0 to 12.
  if (!m_sets[0].m_root && !m_sets[1].m_root) {
    aabbMin = triggers_.m_root->volume.Mins();
    aabbMax = triggers_.m_root->volume.Maxs();
    return;
  }
  aabbMin.setMin(triggers_.m_root->volume.Mins());
  aabbMax.setMax(triggers_.m_root->volume.Maxs());
}

}  // namespace engine::physics
