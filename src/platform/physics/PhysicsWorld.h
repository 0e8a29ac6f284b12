// The physics world of the running engine, created on first use by the first collider, body or
// ray cast. Each engine fixed step: push moved transforms into the world, one Bullet step of
// exactly fixedDeltaTime, write dynamic bodies back to their transforms, then deliver
// OnCollisionEnter and OnTriggerEnter/OnTriggerExit (to enabled components of active objects).
// A pair needs a body: dynamic bodies touch everything, kinematic ones touch dynamic bodies and
// triggers, static colliders touch only dynamic bodies, so a zone hears bodies (the player's
// walking body is one), never the scenery inside it. A collider switched off inside a zone counts
// as leaving it (heard at the next step); one destroyed there is simply gone.
// Bullet types stay behind this header; the benchmarks reach the raw world through bulletWorld().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;

namespace physics {
struct WorldState;
struct BodyEntry;
}

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine (created if needed), or null when no engine runs.
  static PhysicsWorld& Get();
  static PhysicsWorld* Find();

  void FixedStep(FrameLoop& engine, float dt) override;

  Vector3 gravity() const;
  void setGravity(Vector3 g);

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     bool hitTriggers);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                  std::vector<RaycastHit>& out);
  // Pushes moved transforms and changed shapes into the world. Queries call it and skip the work
  // when no transform and no shape changed since; otherwise only the colliders and bodies under
  // the transforms that moved are looked at, unless a shape changed.
  void SyncTransforms();
  void MarkChanged() { changed_ = true; }

  // Steps taken so far (time scale 0 takes none).
  std::uint64_t stepCount() const { return steps_; }

  // Component bookkeeping, called from the components' enable and disable hooks and setters.
  // Switched off (`keep`), a collider or body keeps its Bullet objects for when it comes back;
  // otherwise (it is going) they are freed.
  void Add(Collider& collider);
  void Remove(Collider& collider, bool keep = false);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body, bool keep = false);
  void BodyTypeChanged(Rigidbody& body);  // kinematic switch, mass, gravity, constraints
  void Add(Joint& joint);
  void Remove(Joint& joint);
  // Puts colliders without a body back under their layer's rule (a rays-only layer changed).
  void RefilterStandalone();

  // For benchmarks comparing our queries with Bullet's own.
  btDiscreteDynamicsWorld* bulletWorld();
  physics::WorldState& state() { return *state_; }

 private:
  void DeliverStepEvents();
  void DeliverPendingExits();

  // Full when a shape changed (or too much moved to list), else only what moved since.
  void Sync();
  void SyncAll();
  void SyncMoved();
  // Sync, and what changes without a transform moving; each step does this.
  void SyncForStep();
  // Colliders without a body that moved before this step go back to rest after it: Bullet
  // would otherwise recompute their bounds at every step and never let the broadphase settle
  // them, which makes every ray and every moving body's pair search dearer.
  void RestStandalone();
  // Joints whose bodies are both in the world take hold (each step, before stepping).
  void ConnectJoints();
  void ReleaseJointsOf(physics::BodyEntry& body);

  std::unique_ptr<physics::WorldState> state_;
  std::uint64_t steps_ = 0;
  bool changed_ = true;
  std::uint64_t syncedChanges_ = 0;  // Transform::changeCount() at the last look
  std::vector<const Transform*> walk_;  // the moved transforms' subtrees, kept to spare allocations
};

}  // namespace engine
