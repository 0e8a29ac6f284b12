// Plays named clips on a model made of part objects: play by name (stopping the others),
// cross-fade, is playing, stop, and a state per clip with its time, speed and weight
// (`animation.state("walk")->normalizedTime()`). Poses are sampled every frame after Update, in
// scaled time, so time scale 0 freezes them; with animatePhysics, in every fixed step instead.
// Playing a clip name the component does not hold logs once per name and changes nothing.
// Engine hooks: Start (plays the default clip when asked), OnEnable/OnDisable (sampling on or off).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

enum class AnimationCullingType {
  AlwaysAnimate,     // runs even when nothing of the model is on screen
  BasedOnRenderers,  // stands still while the renderer reports the model unseen
};

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }

  // Seconds since the clip started; grows past the length for Loop, PingPong and ClampForever.
  float time = 0;
  float speed = 1;
  float weight = 0;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Default;

  // time / length: 1 is the end of the first pass, 2.5 half-way through the third loop.
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void setNormalizedTime(float t) { time = t * length(); }
  float normalizedSpeed() const { return length() > 0 ? speed / length() : 0; }
  // False while the clip fades out of a cross-fade.
  bool fadingIn() const { return fadeTarget_ > 0; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<int> bindings_;  // per track, index into the Animation's bindings
  float fadeTarget_ = 1;
  float fadeRate_ = 0;        // weight per second towards fadeTarget_, 0 when not fading
  bool justStarted_ = false;  // sampled at its start time before time first moves
};

class Animation : public Component {
 public:
  ~Animation() override;

  std::shared_ptr<const AnimationClip> clip;  // the default clip: Play() and playAutomatically
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default
  AnimationCullingType cullingType = AnimationCullingType::BasedOnRenderers;
  bool animatePhysics = false;

  // A clip under its own name or the one given; a second clip of a name replaces the first.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return int(states_.size()); }
  // Every clip's state, in the order the clips were added.
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  const AnimationClip* GetClip(std::string_view name) const;

  // Plays the clip at once at full weight and stops all others; a clip that is already playing
  // keeps its time. False (one log line per name) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades the clip in over fadeLength seconds and every other playing clip out.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return state(name); }

  // Applies the current pose of the playing clips now, without moving time.
  void Sample();
  // The renderer reports whether any part was drawn (headless, everything counts as seen).
  void SetRendererVisible(bool seen) { visible_ = seen; }
  bool rendererVisible() const { return visible_; }

  // Engine use: advance every playing clip by dt and pose the parts.
  void Step(float dt);
  bool wantsStep(bool fixedStep) const {
    return animatePhysics == fixedStep && (cullingType == AnimationCullingType::AlwaysAnimate || visible_);
  }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    std::string path;
    TrackProperty property;
    Ref<GameObject> part;
    bool missingLogged = false;
    // Blend accumulators of one sampling.
    float weight = 0;
    Vector3 vector;
    float qx = 0, qy = 0, qz = 0, qw = 0;
  };

  AnimationState* Find(std::string_view name);
  const AnimationState* Find(std::string_view name) const;
  AnimationState* FindOrWarn(std::string_view name);
  void StopState(AnimationState& s);
  void StartState(AnimationState& s);
  void BindTracks(AnimationState& s);
  Transform* Resolve(Binding& b);
  void Pose();
  WrapMode EffectiveWrap(const AnimationState& s) const;

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<AnimationState*> finished_;  // clips that ended in the last step
  std::vector<Binding> bindings_;
  std::set<std::string, std::less<>> warned_;
  bool visible_ = true;
  bool registered_ = false;
};

}  // namespace engine
