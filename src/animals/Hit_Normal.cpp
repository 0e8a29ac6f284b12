/*
 * Passes the strike to the base receiver without leaving a name or flag for the kill checks.
 */
#include "animals/Hit_Normal.h"

void Hit_Normal::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}
