/*
 * Records a head strike on the receiver itself, not in a shared name, so a check must hold this
 * receiver to see it. The flag headshoot stays up until Start runs again.
 */
#include "animals/Hit_Head.h"

#include "platform/physics/Collider.h"
#include "platform/core/Statics.h"

using namespace engine;

bool Hit_Head::hithead = false;
bool Hit_Head::headtext = false;

void Hit_Head::Start() {
  headshoot = false;
  hithead = false;
  headtext = false;
}

void Hit_Head::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  headshoot = true;
  headname = hit.collider ? hit.collider->gameObject().name() : gameObject().name();
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Head::ResetStatics() {
  hithead = false;
  headtext = false;
}

void Hit_Head::RegisterStatics() {
  Statics::Bind("Hit_Head.hithead", hithead);
  Statics::Bind("Hit_Head.headtext", headtext);
}
