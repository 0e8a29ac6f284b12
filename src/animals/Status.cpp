/*
 * Takes hit points off with each blow and, once they run out, replaces the object with a ragdoll
 * in the same pose. Both ApplyDamage forms store the blow first, because Dead copies the pose at
 * once and CopyTransformsRecurse throws the root part with the stored value.
 */
#include "animals/Status.h"

#include "level/AS_ActionCamera.h"
#include "level/GUI_Score.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/SceneDirector.h"

using namespace engine;

namespace {
constexpr float kRagdollLife = 5;
}

void Status::ApplyDamage(int damage, Vector3 velosity) {
  velositydamage = velosity;
  hp -= damage;
  if (hp <= 0) Dead(deadbody.empty() ? 0 : Random::Range(0, int(deadbody.size())));
}

void Status::ApplyDamage(int damage, Vector3 velosity, int deadIndex) {
  velositydamage = velosity;
  hp -= damage;
  if (hp <= 0) Dead(deadIndex);
}

void Status::Dead(int index) {
  // With no templates or an index out of range nothing is swapped, and the object stays in place
  // even at 0 hit points.
  if (deadbody.empty() || index < 0 || index >= int(deadbody.size())) return;
  const Prefab& prefab = deadbody[std::size_t(index)];
  if (!prefab) {
    LOG_WARN("ANIMALS: ragdoll {} of '{}' is empty; it stays alive", index, gameObject().name());
    return;
  }
  Transform& self = transform();
  GameObject& ragdoll = Instantiate(prefab, self.position(), self.rotation());
  actioncam = AS_ActionCamera::Find();
  if (actioncam) actioncam->ObjectTarget = &ragdoll;
  CopyTransformsRecurse(self, ragdoll);
  GUI_Score::score += 1;
  Destroy(&ragdoll, kRagdollLife);
  // Destroyed last, as the pose and velocities above are read from it.
  Destroy(&gameObject());
}

void Status::CopyTransformsRecurse(Transform& src, GameObject& dst) {
  Transform& d = dst.transform();
  d.setPosition(src.position());
  d.setRotation(src.rotation());
  Rigidbody* to = dst.GetComponent<Rigidbody>();
  if (Rigidbody* from = src.gameObject().GetComponent<Rigidbody>(); from && to) to->setVelocity(from->velocity());
  // Moves the camera from the whole ragdoll to its root part, but only if it was following this
  // object.
  if (actioncam && actioncam->ObjectTargetRoot.get() == &gameObject() && dst.name() == deadbodyRootName)
    actioncam->ObjectTarget = &dst;
  if (to && dst.name() == deadbodyRootName) to->AddForce(velositydamage, ForceMode::Impulse);
  for (Transform* child : d.children()) {
    // Parts pair up by name; a ragdoll part without a match keeps its template pose, and so does
    // everything below it.
    Transform* match = src.Find(child->gameObject().name());
    if (match) CopyTransformsRecurse(*match, child->gameObject());
  }
}

void Status::PlayGame() { SceneDirector::LoadScene("Game"); }
