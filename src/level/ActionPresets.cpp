/*
 * Turns bullet events into camera shots. The detection and strike overrides set up target,
 * placement and timing, then end with the base handler, which sets Detected or HitTarget and the
 * root object, so the code before that call still sees the flags as earlier events left them.
 * InAction belongs to the shared camera, while locked records that this preset took it for the
 * current bullet. With ActionCam unset an override returns before the base call too.
 */
#include "level/ActionPresets.h"

#include "level/AS_ActionCamera.h"
#include "level/AS_BulletHiter.h"

using namespace engine;

// ---- AP_TargetPreset, AP_HoldingPreset

void AP_TargetPreset::FirstDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->InAction) cam->ObjectTarget = &target;
  AS_ActionPreset::FirstDetected(target, bullet, hiter);
}

void AP_HoldingPreset::Shoot(GameObject& bullet) {
  if (!ActionCam) return;
  // AS_Bullet::Start calls this for each new bullet. A lock left from the last one would make the
  // strike handlers skip placing the camera.
  locked = false;
  AS_ActionPreset::Shoot(bullet);
}

// ---- AP_BulletFollowPreset

void AP_BulletFollowPreset::FirstDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  locked = false;
  if (!cam->InAction) {
    cam->ObjectTarget = &bullet;
    cam->ObjectFollowing = &bullet;
    const Transform& b = bullet.transform();
    // Two to the right and two up along the bullet's own axes, about 2.8 away from it.
    cam->PositionOffset = (b.right() + b.up()) * 2.0f;
    cam->transform().LookAt(b.position());
    cam->transform().setPosition(b.position());
    cam->ActionBullet(1);
    cam->Slowmotion(0.3f, 0.5f);
    cam->FollowingReduceMult = 30;
    cam->FollowingMult = 20;
    locked = true;
  }
  AS_ActionPreset::FirstDetected(target, bullet, hiter);
}

void AP_BulletFollowPreset::TargetDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // Both are tested because locked can outlast the ride: AS_Bullet::Update and TargetHited set
  // ObjectFollowing to null without touching locked.
  if (locked && cam->ObjectFollowing) {
    cam->ObjectTarget = &target;
    cam->FollowingReduceMult = 80;
    cam->FollowingMult = 100;
    cam->Slowmotion(0.3f, 0.2f);
    cam->ActionBullet(2);
  }
  if (!locked || !cam->ObjectFollowing) {
    cam->ObjectTarget = &target;
    PlaceAheadLookingAtBullet(target, bullet, hiter);
    cam->Slowmotion(0.1f, 0.05f);
    cam->ActionBullet(2);
  }
  AS_ActionPreset::TargetDetected(target, bullet, hiter);
}

void AP_BulletFollowPreset::TargetHited(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->ObjectTarget = &target;
  if (locked && cam->ObjectFollowing) {
    cam->ActionBullet(0.2f);
    cam->Slowmotion(0.1f, 0.2f);
  } else {
    PlaceAtBulletLookingAtTarget(target, bullet);
    cam->ActionBullet(1.2f);
    cam->Slowmotion(0.01f, 0.034f);
  }
  // Cleared only after the branch above has read it. If the same bullet strikes another receiver,
  // that strike takes the cut at the bullet instead.
  cam->ObjectFollowing = nullptr;
  AS_ActionPreset::TargetHited(target, bullet, hiter);
}

// ---- AP_FastHit

void AP_FastHit::TargetHited(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // InAction is not tested, so a strike takes the camera even during another shot.
  cam->ObjectTarget = &target;
  PlaceAheadLookingAtTarget(target, hiter);
  cam->ActionBullet(1);
  AS_ActionPreset::TargetHited(target, bullet, hiter);
}

// ---- AP_HitSlowPreset

void AP_HitSlowPreset::TargetDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // When the camera is already busy it is left where it is and locked stays false, which tells
  // TargetHited that it still has to place the camera.
  if (!cam->InAction) {
    cam->ObjectTarget = &target;
    PlaceAheadLookingAtBullet(target, bullet, hiter);
    cam->Slowmotion(0.1f, 0.05f);
    cam->ActionBullet(1);
    locked = true;
  }
  AS_ActionPreset::TargetDetected(target, bullet, hiter);
}

void AP_HitSlowPreset::TargetHited(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->ObjectTarget = &target;
  if (cam->InAction) {
    cam->ActionBullet(1.2f);
    cam->Slowmotion(0.01f, 0.034f);
    if (!locked) PlaceAheadLookingAtBullet(target, bullet, hiter);
  } else {
    // A strike can come with no TargetDetected before it: the bullet casts its strike ray before
    // it looks ahead, and its look-ahead ends at the first valid collider, receiver or not.
    PlaceAtBulletLookingAtTarget(target, bullet);
    cam->ActionBullet(1.2f);
    cam->Slowmotion(0.01f, 0.034f);
  }
  AS_ActionPreset::TargetHited(target, bullet, hiter);
}

// ---- AP_SlowHitPreset

void AP_SlowHitPreset::TargetDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->InAction) {
    cam->ObjectTarget = &target;
    PlaceAheadLookingAtBullet(target, bullet, hiter);
    locked = true;
    cam->Slowmotion(0.1f, 1);
    cam->ActionBullet(1);
  }
  AS_ActionPreset::TargetDetected(target, bullet, hiter);
}

void AP_SlowHitPreset::TargetHited(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->ObjectTarget = &target;
  // Detected is also set by FirstDetected, so this branch runs even if the look-ahead never
  // reported the target. In that case locked is still false and the camera is placed here.
  if (cam->Detected) {
    cam->Slowmotion(0.1f, 0.05f);
    cam->ActionBullet(1);
    if (!locked) PlaceAheadLookingAtBullet(target, bullet, hiter);
  } else {
    PlaceAtBulletLookingAtTarget(target, bullet);
    cam->ActionBullet(1.5f);
    cam->Slowmotion(0.01f, 0.05f);
  }
  AS_ActionPreset::TargetHited(target, bullet, hiter);
}
