#include "level/AS_Bullet.h"

#include <algorithm>
#include <array>

#include "level/AS_ActionCamera.h"
#include "level/AS_ActionPreset.h"
#include "level/AS_BulletHiter.h"
#include "level/FPSInputController.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefsStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

using namespace engine;

std::optional<AS_Bullet::RifleRow> AS_Bullet::RifleTable(int gun) {
  static constexpr std::array<RifleRow, 7> kRows{{
      {300, 200, 1000},
      {400, 250, 1200},
      {500, 300, 1400},
      {800, 350, 1500},
      {1200, 400, 1700},
      {1500, 500, 2000},
      {2000, 650, 2500},
  }};
  if (gun < 1 || gun > int(kRows.size())) return std::nullopt;
  return kRows[std::size_t(gun - 1)];
}

void AS_Bullet::addHitedObject(GameObject* object) { objectHittedList.emplace_back(object); }

bool AS_Bullet::hittedObjectCheck(GameObject* object) const {
  return std::any_of(objectHittedList.begin(), objectHittedList.end(),
                     [object](const Ref<GameObject>& r) { return r.get() == object; });
}

bool AS_Bullet::ValidCollider(const RaycastHit& hit) const {
  if (!hit.collider) return false;
  const GameObject& struck = hit.collider->gameObject();
  return !struck.CompareTag("Player") && !struck.CompareTag(gameObject().tag());
}

const Prefab& AS_Bullet::ImpactFor(const RaycastHit& hit) const {
  if (const auto& surface = hit.collider->material) {
    for (const SurfaceHit& s : SurfaceHits)
      if (s.material == surface->name) return s.effect;
  }
  return ParticleHit;
}

void AS_Bullet::SetRendererOn(bool on) {
  for (MeshRenderer* r : renderers_) r->setEnabled(on);
}

void AS_Bullet::Awake() {
  built_ = {ForceShoot,      LifeTime,        HitForce,         HitCountMax,    IgnoreLocalPlayer,
            DestroyWhenHit,  BulletRaylength, RunningRaylength, FirstRaylength, TargetLocked};
  renderers_ = gameObject().GetComponentsInChildren<MeshRenderer>(true);
  // Room for the strikes of a bullet that passes through what it hits.
  objectHittedList.reserve(std::size_t(std::max(HitCountMax, 0)) + 1);
  hits_.reserve(16);
}

void AS_Bullet::OnRespawn() {
  ForceShoot = built_.ForceShoot;
  LifeTime = built_.LifeTime;
  HitForce = built_.HitForce;
  HitCountMax = built_.HitCountMax;
  IgnoreLocalPlayer = built_.IgnoreLocalPlayer;
  DestroyWhenHit = built_.DestroyWhenHit;
  BulletRaylength = built_.BulletRaylength;
  RunningRaylength = built_.RunningRaylength;
  FirstRaylength = built_.FirstRaylength;
  TargetLocked = built_.TargetLocked;
  objectHittedList.clear();
  targetLookat = nullptr;
  targetLookatOffset = Vector3{};
  hited = false;
  cameraLook = false;
  hitcount = 0;
  targetcount = 0;
  actionPreset = nullptr;
  runningLength = 0;
  pointShoot = Vector3{};
  lastRayOrigin_.reset();
  aheadKnown_ = false;
  ahead_.reset();
  finished_ = false;
  shown_ = false;
}

void AS_Bullet::Start() {
  pointShoot = transform().position();
  if (const auto row = RifleTable(PrefsStore::GetInt("Gun"))) {
    ForceShoot = row->ForceShoot;
    HitForce = row->HitForce;
    FirstRaylength = row->FirstRaylength;
  }
  if (AS_ActionCamera* cam = AS_ActionCamera::Find()) {
    if (AS_ActionPreset* preset = cam->GetPresets()) {
      actionPreset = preset;
      preset->Initialize();
      preset->Shoot(gameObject());
      BulletRaylength = preset->BulletRaylength;
      RunningRaylength = preset->RunningRaylength;
      FirstRaylength = preset->FirstRaylength;
    }
  }
  if (!RayShoot(true)) FirstDetectTarget();
  pointShoot = transform().position();
  if (auto* body = GetComponent<Rigidbody>())
    body->AddForce(transform().forward() * (ForceShoot * kPushSeconds), ForceMode::Impulse);
  Destroy(&gameObject(), float(LifeTime));
  SetRendererOn(false);
}

void AS_Bullet::Update() {
  if (!hited) {
    RayShoot(false);
    RunningDetectTarget();
  }
  if (AS_ActionPreset* preset = actionPreset.get(); preset && preset->ActionCam && targetcount <= hitcount)
    preset->ActionCam->ObjectFollowing = nullptr;
  if (shown_) return;
  // Seen from the muzzle when no main camera draws (the action camera has taken the picture).
  const Camera* view = Camera::main();
  const Vector3 eye = view ? view->transform().position() : pointShoot;
  if (Vector3::Distance(eye, transform().position()) > 5) {
    SetRendererOn(true);
    shown_ = true;
  }
}

void AS_Bullet::FixedUpdate() {
  if (!TargetLocked) return;
  auto* body = GetComponent<Rigidbody>();
  GameObject* target = targetLookat.get();
  if (!body || !target) return;
  transform().LookAt(target->transform().position() + targetLookatOffset);
  body->setVelocity(transform().forward() * body->velocity().magnitude());
}

bool AS_Bullet::RayShoot(bool first) {
  const Vector3 here = transform().position();
  const Vector3 forward = transform().forward();
  const float reach = std::max(BulletRaylength * Time::timeScale(), 0.5f);
  // The ray reaches back to where the last one began: a fast bullet flies further in a frame
  // than its ray reaches, and would pass through an animal or the ground between two frames.
  const Vector3 origin = lastRayOrigin_.value_or(here);
  lastRayOrigin_ = here;
  const float behind = Vector3::Distance(origin, here);
  // While the look-ahead still searches, one ray serves both: it reaches on to the look-ahead's
  // end, and what lies past the strike ray's end is the look-ahead's alone.
  const bool lookAhead = !first && !cameraLook;
  const float strikeEnd = behind + reach;
  // A new bullet's strike ray also serves its first look-ahead (same start, same way), which
  // reads the hits past the strike ray's end when nothing was struck.
  const float end = first ? std::max(strikeEnd, FirstRaylength)
                          : lookAhead ? behind + std::max(reach, RunningRaylength) : strikeEnd;
  Physics::RaycastAll(origin, forward, hits_, end, kRayMask);
  aheadKnown_ = false;
  bool struck = false;
  for (const RaycastHit& hit : hits_) {
    if (hit.distance > strikeEnd) break;
    if (!ValidCollider(hit)) continue;
    struck = true;
    Strike(hit, first);
    // A bullet that has stopped strikes nothing behind what stopped it.
    if (hited) break;
  }
  // The look-ahead starts where the bullet is: unmoved by a strike, that is where this ray passed
  // it, so its nearest collider beyond that point is the one a ray from there would meet first.
  if (lookAhead && transform().position() == here) {
    aheadKnown_ = true;
    ahead_.reset();
    for (const RaycastHit& hit : hits_)
      if (hit.distance >= behind) {
        if (hit.distance <= behind + RunningRaylength) ahead_ = hit;
        break;
      }
  }
  if (hited) Finish();
  return struck;
}

void AS_Bullet::Strike(const RaycastHit& hit, bool first) {
  targetLookat = nullptr;
  TargetLocked = false;
  GameObject& struck = hit.collider->gameObject();
  // Each object is struck once by a bullet, however often its rays pass it.
  if (hittedObjectCheck(&struck)) return;
  addHitedObject(&struck);
  const Vector3 forward = transform().forward();
  transform().setPosition(hit.point);
  if (Rigidbody* body = hit.collider->attachedRigidbody())
    body->AddForceAtPosition(forward * (float(HitForce) * kPushSeconds), hit.point, ForceMode::Impulse);

  const Quaternion struckRotation = hit.transform ? hit.transform->rotation() : struck.transform().rotation();
  GameObject* effect = nullptr;
  if (auto* receiver = struck.GetComponent<AS_BulletHiter>()) {
    receiver->PositionFocusOffset = hit.point - struck.transform().position();
    if (receiver->ParticleHit) effect = &Instantiate(receiver->ParticleHit, hit.point, struckRotation);
    if (first)
      cameraLook = true;
    else if (AS_ActionPreset* preset = actionPreset.get())
      preset->TargetHited(struck, gameObject(), *receiver);
    receiver->OnHit(hit, *this);
    runningLength = Vector3::Distance(pointShoot, transform().position());
    Destroy(&gameObject());
  } else {
    if (const Prefab& impact = ImpactFor(hit)) effect = &Instantiate(impact, hit.point, struckRotation);
    FPSInputController::firecount += 1;
    LOG_INFO("first called");
  }
  if (effect) {
    effect->transform().setForward(hit.isTerrain ? hit.normal : forward);
    Destroy(effect, 5);
  }
  if (DestroyWhenHit || hitcount >= HitCountMax || hit.isTerrain) hited = true;
}

void AS_Bullet::Finish() {
  if (finished_) return;
  finished_ = true;
  if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
  Destroy(&gameObject());
}

void AS_Bullet::FirstDetectTarget() {
  targetcount = 0;
  // The hits of the first strike ray, which reached this far from where the bullet still is.
  for (const RaycastHit& hit : hits_) {
    if (hit.distance > FirstRaylength) break;
    if (!ValidCollider(hit)) continue;
    GameObject& struck = hit.collider->gameObject();
    auto* receiver = struck.GetComponent<AS_BulletHiter>();
    if (!receiver) continue;
    targetcount += 1;
    receiver->PositionFocusOffset = hit.point - struck.transform().position();
    targetLookat = &struck;
    targetLookatOffset = receiver->PositionFocusOffset;
    if (AS_ActionPreset* preset = actionPreset.get()) preset->FirstDetected(struck, gameObject(), *receiver);
  }
}

void AS_Bullet::RunningDetectTarget() {
  // Once the camera has its target the look-ahead finds nothing new: no ray needed.
  if (cameraLook) return;
  const Transform& self = transform();
  RaycastHit hit;
  if (aheadKnown_) {
    aheadKnown_ = false;
    if (!ahead_) return;
    hit = *ahead_;
  } else if (!Physics::Raycast(self.position(), self.forward(), hit, RunningRaylength, kRayMask)) {
    return;
  }
  if (!ValidCollider(hit)) return;
  cameraLook = true;
  GameObject& struck = hit.collider->gameObject();
  auto* receiver = struck.GetComponent<AS_BulletHiter>();
  if (!receiver) return;
  receiver->PositionFocusOffset = hit.point - struck.transform().position();
  targetLookat = &struck;
  targetLookatOffset = receiver->PositionFocusOffset;
  if (AS_ActionPreset* preset = actionPreset.get()) preset->TargetDetected(struck, gameObject(), *receiver);
}
