/*
 * Turns a bullet strike into records that kill checks poll later. Each strike overwrites the
 * shared name, while bodyshoot and bodyname belong to this receiver, and bodyshoot stays up until
 * Start runs again.
 */
#include "animals/Hit_Body.h"

#include "platform/physics/Collider.h"
#include "platform/core/Statics.h"

using namespace engine;

bool Hit_Body::bodytext = false;
std::string Hit_Body::name;
bool Hit_Body::hitbody = false;

// One receiver starting wipes the shared record for all of them.
void Hit_Body::Start() {
  bodyshoot = false;
  bodyname.clear();
  name.clear();
  bodytext = false;
  hitbody = false;
}

void Hit_Body::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  hitbody = true;
  bodyshoot = true;
  // Without a collider in the hit, the receiver's own object lends its name.
  name = hit.collider ? hit.collider->gameObject().name() : gameObject().name();
  bodyname = name;
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body::ResetStatics() {
  bodytext = false;
  name.clear();
  hitbody = false;
}

void Hit_Body::RegisterStatics() {
  Statics::Bind("Hit_Body.bodytext", bodytext);
  Statics::Bind("Hit_Body.name", name);
  Statics::Bind("Hit_Body.hitbody", hitbody);
}
