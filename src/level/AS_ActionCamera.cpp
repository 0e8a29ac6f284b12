#include "level/AS_ActionCamera.h"

#include <algorithm>

#include "level/AS_ActionPreset.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

using namespace engine;

float AS_ActionCamera::initialFixedTimeStep = 1;
bool AS_ActionCamera::stepRecorded_ = false;

void AS_ActionCamera::ResetStatics() {
  initialFixedTimeStep = 1;
  stepRecorded_ = false;
}

void AS_ActionCamera::RegisterStatics() { Statics::Bind("AS_ActionCamera.initialFixedTimeStep", initialFixedTimeStep); }

namespace {
// Every bullet looks for the action camera when it starts: a list of the awake ones spares a
// search through every component of the scene.
std::vector<AS_ActionCamera*>& AwakeCameras() {
  static std::vector<AS_ActionCamera*> cameras;
  return cameras;
}
void Forget(AS_ActionCamera* cam) { std::erase(AwakeCameras(), cam); }
}  // namespace

AS_ActionCamera::~AS_ActionCamera() { Forget(this); }
void AS_ActionCamera::Awake() { AwakeCameras().push_back(this); }
void AS_ActionCamera::OnDestroy() { Forget(this); }

AS_ActionCamera* AS_ActionCamera::Find() {
  for (AS_ActionCamera* cam : AwakeCameras())
    if (!cam->destroyed() && cam->gameObject().activeInHierarchy()) return cam;
  return nullptr;
}

void AS_ActionCamera::Start() {
  // A scene loaded in slow motion finds the step still shortened: the first camera's figure holds.
  if (stepRecorded_) return;
  initialFixedTimeStep = Time::fixedDeltaTime();
  stepRecorded_ = true;
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
  if (ActionPresets.empty()) return nullptr;
  const int count = int(ActionPresets.size());
  int index = Random::Range(0, count);
  if (PresetIndex >= 0 && PresetIndex < count) index = PresetIndex;
  return ActionPresets[std::size_t(index)].get();
}

void AS_ActionCamera::ActionBullet(float actionduration) {
  TimeDuration = actionduration;
  setTarget();
}

void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
  timeScaleTarget = timescale;
  SlowTimeDuration = slowduration;
  slowtimeTemp = Time::time();
}

void AS_ActionCamera::setTarget() {
  timeTemp = Time::time();
  InAction = true;
  if (!cameraTemp) LOG_INFO("ACTION: the action camera takes the picture");
  CameraActive();
  if (auto* own = GetComponent<Camera>()) own->setEnabled(true);
  // The action is heard from where it is seen.
  if (auto* ears = GetComponent<AudioListener>()) ears->setEnabled(true);
}

void AS_ActionCamera::CameraActive() {
  if (cameraTemp) return;
  cams.clear();
  std::vector<bool> camerasOn, earsOn;
  for (Camera* cam : FindObjectsOfType<Camera>()) {
    cams.emplace_back(cam);
    camerasOn.push_back(cam->enabled());
    auto* ears = cam->GetComponent<AudioListener>();
    earsOn.push_back(ears && ears->enabled());
    cam->setEnabled(false);
    if (ears) ears->setEnabled(false);
  }
  cameraEnabledTemp = std::move(camerasOn);
  audiolistenerEnabledTemp = std::move(earsOn);
  cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
  if (cameraTemp) LOG_INFO("ACTION: the picture goes back to the {} cameras it came from", cams.size());
  cameraTemp = false;
  if (!cameraEnabledTemp || !audiolistenerEnabledTemp || cams.empty()) return;
  // Each remembered camera gets its own state back; one added since is left as it is, and one
  // removed since is simply gone, so the view camera is never left off behind a changed scene.
  for (std::size_t i = 0; i < cams.size() && i < cameraEnabledTemp->size(); ++i) {
    Camera* cam = cams[i].get();
    if (!cam) continue;
    cam->setEnabled((*cameraEnabledTemp)[i]);
    if (auto* ears = cam->GetComponent<AudioListener>()) ears->setEnabled((*audiolistenerEnabledTemp)[i]);
  }
}

void AS_ActionCamera::ClearTarget() { EndAction(); }

void AS_ActionCamera::EndAction() {
  HitTarget = InAction = Detected = false;
  ObjectFollowing = nullptr;
  ObjectTargetRoot = nullptr;
  ObjectTarget = nullptr;
  CameraRestore();
}

void AS_ActionCamera::EaseTimeScale() {
  const float scale = Time::timeScale();
  // A long frame closes the gap at most: it never overshoots, so the clock cannot swing.
  const float d = (timeScaleTarget - scale) * std::min(Time::deltaTime() * TimeChangeSpeed, 1.0f);
  if (scale + d >= 0 && scale + d <= 100) Time::setTimeScale(scale + d);
  Time::setFixedDeltaTime(initialFixedTimeStep * Time::timeScale());
}

void AS_ActionCamera::Update() {
  EaseTimeScale();
  const float now = Time::time();
  if (InAction && now >= timeTemp + TimeDuration) EndAction();
  if (now >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1;
  if (cameraTemp) {
    Camera* own = GetComponent<Camera>();
    for (const Ref<Camera>& ref : cams)
      if (Camera* cam = ref.get(); cam && cam != own) cam->setEnabled(false);
  }
}

void AS_ActionCamera::FixedUpdate() {
  if (!InAction) return;
  const float step = Time::deltaTime();
  if (GameObject* target = ObjectTarget.get()) PositionLookAt = target->transform().position();
  Transform& self = transform();
  if (GameObject* followed = ObjectFollowing.get()) {
    // A bullet flies hundreds of metres a second: the camera is carried along with it, and the
    // easing below only closes in on the follow point, so it rides right behind it.
    const Vector3 at = followed->transform().position();
    if (followedId_ == followed->id()) self.setPosition(self.position() + (at - followedAt_));
    followedId_ = followed->id();
    followedAt_ = at;
    // It comes to rest a little above and behind the bullet, which stays in the picture ahead.
    const Vector3 rest = Vector3{0, kRideAbove, 0} - followed->transform().forward() * kRideBehind;
    PositionOffset = Vector3::Lerp(PositionOffset, rest, step * FollowingReduceMult);
    self.setPosition(Vector3::Lerp(self.position(), followed->transform().position() + PositionOffset + PositionFollowOffset,
                                   step * FollowingMult));
  }
  const Vector3 toTarget = PositionLookAt - self.position();
  if (toTarget.sqrMagnitude() > 1e-8f)
    self.setRotation(Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(toTarget), step * 50));
}
