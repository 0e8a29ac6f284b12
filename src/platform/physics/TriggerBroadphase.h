// Bullet's broadphase with the triggers in a tree of their own. Rays walk the solid objects' two
// trees and look into the triggers' only when a query wants triggers; a bullet's sphere (a trigger
// flying some 11 m a step with a box led along its flight) then no longer widens the boxes every
// ray walks. Pairs of a trigger and a body are found when either moves, as Bullet finds its own.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::physics {

class TriggerBroadphase final : public btDbvtBroadphase {
 public:
  // Proxies of this broadphase group go to the triggers' tree.
  explicit TriggerBroadphase(int triggerGroup) : triggerGroup_(triggerGroup) {}
  ~TriggerBroadphase() override;

  const btDbvt& triggers() const { return triggers_; }
  bool IsTrigger(const btBroadphaseProxy& proxy) const { return proxy.m_collisionFilterGroup == triggerGroup_; }

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

 private:
  // The pairs of a moved or new leaf with every leaf of a tree.
  void PairWith(const btDbvt& tree, btDbvtNode* leaf);

  int triggerGroup_;
  btDbvt triggers_;
};

}  // namespace engine::physics
