/*
 * Destroys bullets on contact and latches that in one flag shared by all catchers. Both hooks go
 * through Catch; a later miss does not lower the flag, and the Start of any catcher clears it for
 * all.
 */
#include "animals/BulletHit.h"

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"

using namespace engine;

bool BulletHit::hitbullet = false;

void BulletHit::Start() { hitbullet = false; }

namespace {
bool Catch(GameObject* other) {
  if (!other || !other->CompareTag("Bullet")) return false;
  Destroy(other);
  return true;
}
}  // namespace

void BulletHit::OnCollisionEnter(const Collision& collision) {
  if (Catch(collision.gameObject)) hitbullet = true;
}

void BulletHit::OnTriggerEnter(Collider& other) {
  if (Catch(&other.gameObject())) hitbullet = true;
}

void BulletHit::ResetStatics() { hitbullet = false; }

void BulletHit::RegisterStatics() { Statics::Bind("BulletHit.hitbullet", hitbullet); }
