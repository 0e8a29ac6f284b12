#include "level/PracticeBoard.h"

#include "level/AS_Bullet.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

void PracticeBoard::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  // The bullet's shove found the board resting; it is a free body from the strike on.
  if (auto* body = GetComponent<Rigidbody>(); body && body->isKinematic()) {
    body->setIsKinematic(false);
    body->AddForceAtPosition(bullet.transform().forward() * (float(bullet.HitForce) * AS_Bullet::kPushSeconds), hit.point,
                             ForceMode::Impulse);
  }
  AS_BulletHiter::OnHit(hit, bullet);
}
