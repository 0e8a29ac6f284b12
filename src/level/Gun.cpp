/*
 * Steps a rifle through its states and drives what is tied to them. Shoot leaves kReady for a
 * cooldown, or for a reload request on a semi-automatic with an empty Clip; Update ends the
 * cooldown, works the bolt when the chamber (AmmoIn) is empty and Clip isn't, and reloads when
 * both are. Progress of the bolt and reload animations, not a timer, decides when those states
 * end. Zooming and FPSmotor connect the rifle to the view's field, look sensitivity and sway.
 * SetActive brings the rifle into use lowered, and FixedUpdate raises it to the rest pose.
 */
#include "level/Gun.h"

#include <algorithm>
#include <cmath>

#include "frame/ScaledFrame.h"
#include "level/Crosshair.h"
#include "level/FPSController.h"
#include "level/GUI_Controller.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

using namespace engine;

// Number 5 reads entry 4 and gives 8; a number outside 1 to 7 gives 0 instead of reading past the
// table.
int Gun::ChamberCapacity(int gunNumber) {
  static constexpr int kCapacity[] = {1, 2, 3, 4, 8, 6, 10};
  if (gunNumber < 1 || gunNumber > int(std::size(kCapacity))) return 0;
  return kCapacity[gunNumber - 1];
}

void Gun::TakeRestPose() {
  // A second reading would take the lowered position as the rest pose, and the rifle would sink
  // one unit further each time.
  if (restPoseTaken_) return;
  restPoseTaken_ = true;
  rotationTemp = transform().localRotation();
  positionTemp = transform().localPosition();
}

// Measured from the rest position, not the current one, so repeated calls don't add up.
void Gun::Lower() { transform().setLocalPosition(positionTemp - Vector3{0, 1, 0}); }

void Gun::Awake() {
  TakeRestPose();
  // The sway of every physics step raises the rifle from here.
  Lower();
}

void Gun::Start() {
  // Update leaves the bolt and reload states by clip progress, so the clips have to advance even
  // while the rifle isn't drawn.
  if (auto* anim = GetComponent<Animation>()) anim->cullingType = AnimationCullingType::AlwaysAnimate;
  if (Transform* parent = transform().parent()) FPSmotor = parent->gameObject().GetComponent<FPSController>();
  if (Camera* cam = NormalCamera.get())
    fovTemp = cam->fieldOfView;
  else
    LOG_WARN("GUN: '{}' has no view camera; it fires but shows no scope", gameObject().name());
  Zooming = false;
  audiosource = GetComponent<AudioSource>();
}

// gunState, Clip and AmmoIn are kept, so a rifle put away halfway through a reload is still in
// that state when it returns.
void Gun::SetActive(bool on) {
  // A rifle never shown yet still needs its rest pose before it is moved.
  TakeRestPose();
  Active = on;
  gameObject().SetActive(on);
  Zooming = false;
  IndexZoom = 2;
  Lower();
}

int Gun::ZoomStep() const {
  if (ZoomFOVLists.empty()) return -1;
  return std::clamp(IndexZoom, 0, int(ZoomFOVLists.size()) - 1);
}

// Only the sign matters: 1 or more steps up once, and 0 or less steps down once, stopping at the
// ends of the list.
void Gun::ZoomDelta(int plus) {
  const int last = int(ZoomFOVLists.size()) - 1;
  if (plus >= 1) {
    if (IndexZoom < last) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
  // A step beyond a short list (the selection sets 2) comes back to its last entry.
  if (last >= 0 && IndexZoom > last) IndexZoom = last;
}

// A request made during the cooldown, the bolt or a reload is dropped, not queued.
void Gun::Reload() {
  if (gunState == kReady) gunState = kReloadRequested;
}

void Gun::Play(const AudioClip* clip) {
  if (clip && audiosource && PrefsStore::GetInt("FX") == 1) audiosource->PlayOneShot(clip);
}

void Gun::SpawnBullets() {
  if (!Bullets) {
    if (!bulletWarned_) LOG_INFO("GUN: '{}' has no bullet template; its shots leave nothing behind", gameObject().name());
    bulletWarned_ = true;
    return;
  }
  Camera* cam = NormalCamera.get();
  if (!cam) return;
  // The bullet leaves from the middle of the view, where the crosshair and the scope point.
  const ScreenSize screen = Screen::size();
  const Vector3 muzzle = cam->ScreenToWorldPoint(
      Vector3{float(screen.width) * 0.5f, float(screen.height) * 0.5f, cam->nearClipPlane});
  const Vector3 forward = cam->transform().forward();
  for (int i = 0; i < BulletNum; ++i) {
    GameObject& bullet = Instantiate(Bullets, muzzle, cam->transform().rotation());
    bullet.transform().setForward(forward);
    Destroy(&bullet, LifeTimeBullet);
  }
}

void Gun::EjectShell() {
  if (!Shell || !ShellSpawn) return;
  GameObject& shell = Instantiate(Shell, ShellSpawn->position(), ShellSpawn->rotation());
  if (auto* body = shell.GetComponent<Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * 2.0f);
    const Quaternion spin = Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
    body->AddTorque(spin.eulerAngles() * 10.0f);
  }
  Destroy(&shell, 5);
}

void Gun::Shoot() {
  const float now = Time::time();
  // Refuses quietly, which lets a caller try on every frame of a held finger. The fire rate
  // matters mainly for a semi-automatic, which stays in kReady; with the defaults, other rifles
  // wait out the longer 0.8 s cooldown.
  if (!Active || !(now > timefire + FireRate) || gunState != kReady || AmmoIn < 1) return;
  if (FPSmotor) FPSmotor->Stun(KickPower);
  Play(SoundGunFire);
  SpawnBullets();
  boltout = false;
  if (auto* anim = GetComponent<Animation>()) {
    anim->Stop();
    anim->Play(ShootPose);
  }
  timefire = cooldowntime = now;
  if (!SemiAuto) {
    gunState = kCoolingDown;
    AmmoIn -= 1;
  } else {
    EjectShell();
    if (Clip < 1) {
      gunState = kReloadRequested;
    } else {
      // The chamber is refilled at once from Clip, so AmmoIn stays at 1 and no bolt is worked: a
      // Clip of 30 gives 31 shots, the last of which asks for the reload.
      AmmoIn = 1;
      Clip -= 1;
    }
  }
}

float Gun::ClipProgress(const std::string& clip) const {
  // A rifle without the clip works as if the motion were over, so it can never stay stuck.
  const auto* anim = GetComponent<Animation>();
  const AnimationState* s = anim ? anim->state(clip) : nullptr;
  return s ? s->normalizedTime() : 1.0f;
}

void Gun::Update() {
  Camera* view = NormalCamera.get();
  if (HideGunWhileZooming && FPSmotor && view && view->isActiveAndEnabled()) FPSmotor->HideGun(!Zooming);

  Animation* anim = GetComponent<Animation>();
  if (!anim || !Active) return;
  const float now = Time::time();

  switch (gunState) {
    case kReady:
      if (AmmoIn < 1) {
        if (Clip < 1) {
          gunState = kReloadRequested;
        } else {
          anim->CrossFade(BoltPose, 0.5f);
          gunState = kBolt;
          if (Zooming && FPSmotor) {
            FPSmotor->CameraForceRotation(Vector3{0, 0, 20});
            FPSmotor->Stun(0.2f);
          }
          Play(SoundBoltStart);
          // One bolt cycle costs one unit of Clip however many cartridges ChamberCapacity then
          // puts in: rifle number 4 gets 4.
          Clip -= 1;
        }
      }
      break;
    case kCoolingDown:
      if (now >= cooldowntime + CooldownTime) gunState = kReady;
      break;
    case kBolt: {
      if (!anim->IsPlaying(BoltPose) && anim->GetClip(BoltPose)) anim->Play(BoltPose);
      const float t = ClipProgress(BoltPose);
      if (t > BoltTime && !boltout) {
        EjectShell();
        boltout = true;
        if (Zooming && FPSmotor) {
          FPSmotor->CameraForceRotation(Vector3{0, 0, -5});
          FPSmotor->Stun(0.1f);
        }
      }
      if (t > 0.9f) {
        gunState = kReady;
        AmmoIn = ChamberCapacity(PrefsStore::GetInt("Gun"));
        anim->CrossFade(IdlePose, 0.5f);
        Play(SoundBoltEnd);
      }
      break;
    }
    case kReloadRequested:
      if (anim->GetClip(ReloadPose) && AmmoPack > 0) {
        anim->CrossFade(ReloadPose, 0.5f);
        Zooming = false;
        gunState = kReloading;
        Play(SoundReloadStart);
      }
      break;
    case kReloading:
      if (ClipProgress(ReloadPose) > 0.9f) {
        gunState = kReady;
        if (InfinityAmmo) {
          Clip = ClipSize;
        } else {
          Clip = std::min(AmmoPack, ClipSize);
          AmmoPack -= Clip;
        }
        if (Clip > 0) {
          anim->CrossFade(IdlePose, 0.5f);
          Play(SoundReloadEnd);
        }
      }
      break;
    default:
      break;
  }

  if (FPSmotor) {
    const float sensitivity = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMult = sensitivity;
    FPSmotor->sensitivityYMult = sensitivity;
    FPSmotor->Noise = Zooming;
  }

  if (view) {
    if (!Zooming) {
      view->fieldOfView += (fovTemp - view->fieldOfView) / 10;
    } else if (const int step = ZoomStep(); step >= 0) {
      const float fov = ZoomFOVLists[std::size_t(step)];
      // A narrower field turns the view more slowly: with MouseSensitive 1, a field of 30 gives
      // 0.48 and one of 10 gives 0.16. The sensitivity was already applied above, so a new step
      // takes effect in the next Update.
      MouseSensitiveZoom = MouseSensitive * 0.16f / 10 * fov;
      // Covers a tenth of the remaining gap per frame: from 60 towards 20 it goes to 56, then
      // 52.4.
      view->fieldOfView += (fov - view->fieldOfView) / 10;
    }
  }

  // The rifle's sounds slow down with the action camera's slow motion.
  if (audiosource) audiosource->setPitch(std::max(Time::timeScale(), 0.5f));
}

void Gun::FixedUpdate() {
  if (!FPSmotor || !Active) return;
  const float dt = Time::fixedDeltaTime();
  // The thresholds below apply to half the motor's speed: 8 gives 4 and the middle sway, 12 gives
  // 6 and the strongest.
  const float speed = Mathf::Clamp((FPSmotor->motor ? FPSmotor->motor->velocity().magnitude() : 0.0f) * 0.5f, 0.0f, 10.0f);
  float frequency = 0, amplitude = 0.05f;
  if (speed > 5) {
    frequency = 1.4f;
    amplitude = 0.2f;
  } else if (speed >= 2) {
    frequency = 1;
    amplitude = 0.1f;
  }
  // Below 2 the frequency is 0, so the sine gives 0 and the cosine 1, and the rifle settles
  // steadily 0.015 above its rest position.
  const float clock = Time::fixedTime();
  const Vector3 target = positionTemp + Vector3{amplitude * std::sin(frequency * clock * 5) * 0.2f,
                                                amplitude * std::cos(frequency * clock * 10) * 0.3f, 0};
  transform().setLocalPosition(Vector3::Lerp(transform().localPosition(), target, dt * 4));

  // The rifle lags the view's turning and leans with sideways movement.
  const Vector3 rest = rotationTemp.eulerAngles();
  const Quaternion lean = Quaternion::Euler(rest.x + FPSmotor->rotationDif.x, rest.y + FPSmotor->rotationDif.y,
                                            rest.z + FPSmotor->direction.x * 7);
  transform().setLocalRotation(Quaternion::Lerp(transform().localRotation(), lean, dt * 3));
}

void Gun::OnGUI() {
  Camera* view = NormalCamera.get();
  if (!Active || !view || !view->isActiveAndEnabled()) return;
  if (!Zooming) {
    // The briefing, the pause and the outcomes cover the hunt: no aim mark peeks out past them.
    if (!CrosshairImg || GUI_Controller::gameover) return;
    DrawCentredCrosshair(*CrosshairImg);
    return;
  }
  const GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  if (CrosshairZoom) GUI::DrawTexture(Rect(0, 0, originalWidth, originalHeight), CrosshairZoom);
  frame::EndScaledFrame(saved);
}
