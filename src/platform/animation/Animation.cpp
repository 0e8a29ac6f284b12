/*
 * Moves the playing clips forward in time and writes their blended pose onto the part transforms.
 * An enabled component sits in the system's list; the system calls Step, which advances times and
 * fades, calls Pose and then stops the clips that have ended. Play, CrossFade and Stop touch no
 * transform: they change the times, weights and fades that the next Pose reads. States point into
 * the component's shared bindings by index, so BindTracks has to run before a state can be posed.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Steps every enabled Animation: after Update in frame time, or in fixed steps for animatePhysics.
class AnimationSystem : public EngineSystem {
 public:
  void AfterUpdate(FrameLoop& engine) override { Run(false, engine.deltaTime()); }
  void FixedStep(FrameLoop&, float dt) override { Run(true, dt); }
  static AnimationSystem& Get() { return Running<AnimationSystem>(); }
  static AnimationSystem* Find() { return RunningIfAny<AnimationSystem>(); }
  void Add(Animation& a) {
    // A second entry for the same component would step it twice per frame and double its speed.
    if (std::find(list_.begin(), list_.end(), &a) == list_.end()) list_.push_back(&a);
  }
  void Remove(Animation& a) { list_.erase(std::remove(list_.begin(), list_.end(), &a), list_.end()); }

 private:
  // Both hooks walk the same list; wantsStep compares fixedStep with animatePhysics, so a
  // component advances from one hook or the other, not from both.
  void Run(bool fixedStep, float dt) {
    // Sampling calls no game code, so the list cannot change underneath.
    for (Animation* a : list_)
      if (a->wantsStep(fixedStep)) a->Step(dt);
  }
  std::vector<Animation*> list_;
};

}  // namespace

// The system holds raw pointers, so a component destroyed while still listed has to take itself
// out. Find may give null, and then there is no list left to leave.
Animation::~Animation() {
  if (!registered_) return;
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(*this);
}

void Animation::OnEnable() {
  AnimationSystem::Get().Add(*this);
  registered_ = true;
}

void Animation::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(*this);
  registered_ = false;
}

void Animation::Start() {
  if (playAutomatically && clip) Play(clip->name);
}

// ---------------------------------------------------------------- clips

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) {
    LOG_WARN("ANIMATION: no clip given for '{}' on '{}'", name, gameObject().name());
    return;
  }
  if (name.empty()) name = c->name;
  // An existing state is reused, so pointers to it stay valid and its place in the order is kept.
  // Its speed also survives, as only the fields set below are reset.
  AnimationState* s = Find(name);
  if (!s) {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
    s->name_ = name;
  }
  s->clip_ = std::move(c);
  s->wrapMode = s->clip_->wrapMode;
  s->time = 0;
  s->weight = 0;
  s->enabled = false;
  s->fadeRate_ = 0;
  BindTracks(*s);
  // The first clip added becomes the default unless one was set before.
  if (!clip) clip = s->clip_;
}

// Destroys the state, so pointers obtained from state() become invalid. Its bindings stay behind,
// since erasing them would shift the indices that other states hold.
void Animation::RemoveClip(std::string_view name) {
  states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; }),
                states_.end());
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s ? s->clip_.get() : nullptr;
}

// Tracks with the same path and property share one binding, which is what lets clips blend: if two
// clips both rotate "arm", both add into the same accumulator. Indices are stored because
// push_back may move the bindings in memory.
void Animation::BindTracks(AnimationState& s) {
  s.bindings_.clear();
  for (const AnimationTrack& track : s.clip_->tracks) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [&](const Binding& b) { return b.path == track.path && b.property == track.property; });
    if (it == bindings_.end()) {
      bindings_.push_back(Binding{track.path, track.property, {}, false, 0, {}, 0, 0, 0, 0});
      it = bindings_.end() - 1;
    }
    s.bindings_.push_back(int(it - bindings_.begin()));
  }
}

AnimationState* Animation::Find(std::string_view name) {
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::FindOrWarn(std::string_view name) {
  if (AnimationState* s = Find(name)) return s;
  if (warned_.find(name) == warned_.end()) {
    warned_.emplace(name);
    LOG_WARN("ANIMATION: no clip '{}' on '{}'; the animation carries on as it was", name, gameObject().name());
  }
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return Find(name); }
const AnimationState* Animation::state(std::string_view name) const { return Find(name); }

// ---------------------------------------------------------------- playing

void Animation::StartState(AnimationState& s) {
  if (s.enabled) return;
  s.enabled = true;
  // A clip running backwards starts at its end: length 2 with speed -1 starts at 2. Starting at 0
  // would end a Once clip immediately.
  s.time = s.speed < 0 ? s.length() : 0;
  s.justStarted_ = true;
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.fadeRate_ = 0;
  s.justStarted_ = false;
}

bool Animation::Play() {
  if (!clip) {
    if (warned_.emplace("").second) LOG_WARN("ANIMATION: '{}' has no default clip to play", gameObject().name());
    return false;
  }
  // The lookup goes by name among the added states, so the default clip must have been added under
  // its own name.
  return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
  // Looked up before anything is changed, so an unknown name leaves the playing clips alone.
  AnimationState* target = FindOrWarn(name);
  if (!target) return false;
  for (auto& s : states_)
    if (s.get() != target && s->enabled) StopState(*s);
  StartState(*target);
  // Also cancels a fade still under way, including one that was taking this clip out.
  target->weight = 1;
  target->fadeTarget_ = 1;
  target->fadeRate_ = 0;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  // Written as a negation so that NaN, like zero and negative lengths, goes to a plain Play
  // instead of into the division below.
  if (!(fadeLength > 0)) return Play(name);
  AnimationState* target = FindOrWarn(name);
  if (!target) return false;
  float rate = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled) continue;
    // Outgoing clips stay enabled and keep moving until Step sees their weight reach 0 and stops
    // them. The rate is for a full weight, so a clip at 0.5 with fadeLength 0.4 falls by 2.5 per
    // second and is gone after 0.2 seconds.
    s->fadeTarget_ = 0;
    s->fadeRate_ = rate;
  }
  // A target that is still playing, perhaps halfway through fading out, keeps its time and weight
  // and rises from there without a jump.
  if (!target->enabled) {
    StartState(*target);
    target->weight = 0;
  }
  target->fadeTarget_ = 1;
  target->fadeRate_ = target->weight < 1 ? rate : 0;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) s->time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// The state's own mode wins, then the component's, and Once applies when both are Default.
WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

// ---------------------------------------------------------------- sampling

void Animation::Step(float dt) {
  // Kept between steps, so a fade that ends costs no allocation.
  std::vector<AnimationState*>& finished = finished_;
  finished.clear();
  for (auto& owned : states_) {
    AnimationState& s = *owned;
    if (!s.enabled) continue;
    // The first step leaves time alone so that the starting pose is shown. The fade below does
    // move in that step: with fadeLength 0.4 and dt 0.1 the weight is already 0.25 at time 0.
    if (s.justStarted_)
      s.justStarted_ = false;
    else
      s.time += dt * s.speed;
    if (s.fadeRate_ > 0) {
      s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
      // The exact comparison relies on MoveTowards landing on the target and not passing it.
      if (s.weight == s.fadeTarget_) {
        s.fadeRate_ = 0;
        if (s.fadeTarget_ <= 0) finished.push_back(&s);
      }
    }
    // A clip played once ends on its last pose, then stops.
    if (EffectiveWrap(s) == WrapMode::Once && (s.speed >= 0 ? s.time >= s.length() : s.time <= 0))
      finished.push_back(&s);
  }
  Pose();
  // Stopping waits until after Pose because StopState clears the weight, and Pose would then skip
  // the clip's last pose. A clip that fades out and ends in the same step is listed twice, which
  // does no harm since stopping it again changes nothing.
  for (AnimationState* s : finished) StopState(*s);
}

void Animation::Sample() { Pose(); }

Transform* Animation::Resolve(Binding& b) {
  // The part found earlier is reused; the path is searched again only when that reference yields
  // nothing.
  if (GameObject* part = b.part.get()) return &part->transform();
  Transform* t = b.path.empty() ? &transform() : transform().Find(b.path);
  if (!t) {
    // Only the message is limited to once per binding. The search is repeated at each pose, so a
    // part added later is picked up.
    if (!b.missingLogged) {
      b.missingLogged = true;
      LOG_WARN("ANIMATION: no part '{}' under '{}'; its track is skipped", b.path, gameObject().name());
    }
    return nullptr;
  }
  b.part = &t->gameObject();
  return t;
}

// Sums each clip's samples times their weights per binding, then divides by the total weight. Two
// positions with x 0 at weight 0.25 and x 4 at weight 0.75 sum to 3 with total weight 1, so x is
// 3.
void Animation::Pose() {
  for (Binding& b : bindings_) {
    b.weight = 0;
    b.vector = {};
    b.qx = b.qy = b.qz = b.qw = 0;
  }
  bool any = false;
  for (const auto& owned : states_) {
    const AnimationState& s = *owned;
    if (!s.enabled || s.weight <= 0) continue;
    any = true;
    // Only this local copy is wrapped; the state's time keeps growing, which normalizedTime and
    // the end test in Step depend on.
    float t = AnimationClip::WrapTime(s.time, s.length(), EffectiveWrap(s));
    const auto& tracks = s.clip_->tracks;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      // BindTracks adds one index per track in track order, so k fits both lists.
      Binding& b = bindings_[std::size_t(s.bindings_[k])];
      const AnimationTrack& track = tracks[k];
      if (track.property == TrackProperty::LocalRotation) {
        // A quaternion and its negative are the same rotation, yet added together they would
        // cancel out.
        Quaternion q = track.SampleRotation(t);
        // Keep every contribution on the same side of the sphere before adding.
        if (b.weight > 0 && b.qx * q.x + b.qy * q.y + b.qz * q.z + b.qw * q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
        b.qx += q.x * s.weight;
        b.qy += q.y * s.weight;
        b.qz += q.z * s.weight;
        b.qw += q.w * s.weight;
      } else {
        b.vector += track.SampleVector(t) * s.weight;
      }
      b.weight += s.weight;
    }
  }
  if (!any) return;
  for (Binding& b : bindings_) {
    if (b.weight <= 0) continue;
    Transform* part = Resolve(b);
    if (!part) continue;
    // Below full weight the rest of the pose stays where it was, so a fade-in starts smoothly.
    float keep = b.weight < 1 ? b.weight : 1;
    switch (b.property) {
      case TrackProperty::LocalPosition:
      case TrackProperty::LocalScale: {
        Vector3 value = b.vector / b.weight;
        Vector3 current = b.property == TrackProperty::LocalPosition ? part->localPosition() : part->localScale();
        // With total weight 0.25, a sample of 8 and a current value of 4, the result is 5. The
        // current value is what the last pose left, so posing again at partial weight moves the
        // part closer to the sample.
        if (keep < 1) value = current + (value - current) * keep;
        if (value.x == current.x && value.y == current.y && value.z == current.z) break;  // leave physics be
        if (b.property == TrackProperty::LocalPosition)
          part->setLocalPosition(value);
        else
          part->setLocalScale(value);
        break;
      }
      case TrackProperty::LocalRotation: {
        // Normalizing removes the total weight, so no division is needed as for vectors.
        Quaternion value = Quaternion{b.qx, b.qy, b.qz, b.qw}.normalized();
        Quaternion current = part->localRotation();
        if (keep < 1) value = Quaternion::Slerp(current, value, keep);
        if (value.x == current.x && value.y == current.y && value.z == current.z && value.w == current.w) break;
        part->setLocalRotation(value);
        break;
      }
    }
  }
}

}  // namespace engine
