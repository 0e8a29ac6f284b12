// Keyframed motion of a model made of parts: each track drives one part's local position,
// rotation or scale, the part named by its path below the animated object ("Body/Neck/Head").
// Clips are plain data, made once by content and shared by every model that plays them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class WrapMode {
  Default,       // the Animation's own wrap mode; Once when that is Default too
  Once,          // plays to the end, then stops and rewinds to 0
  Loop,          // time keeps growing; the pose repeats
  PingPong,      // forth and back
  ClampForever,  // holds the last pose and keeps playing
};

enum class Interpolation {
  Linear,  // straight between keys (rotations: spherical)
  Smooth,  // a Catmull-Rom curve through the keys
};

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale };

struct VectorKey {
  float time = 0;
  Vector3 value;
};

struct RotationKey {
  float time = 0;
  Quaternion value;
};

struct AnimationTrack {
  std::string path;  // "" is the animated object itself
  TrackProperty property = TrackProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<VectorKey> vectorKeys;      // position and scale tracks, by time
  std::vector<RotationKey> rotationKeys;  // rotation tracks, by time

  // The value at a clip time; before the first key the first, after the last the last.
  Vector3 SampleVector(float time) const;
  Quaternion SampleRotation(float time) const;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, WrapMode wrap = WrapMode::Default)
      : name(std::move(clipName)), length(seconds), wrapMode(wrap) {}

  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationTrack> tracks;
  // Metres per second a walk or run carries the animal at speed 1 with its planted feet still;
  // 0 for clips played on the spot. Played faster or slower, the stride keeps pace.
  float groundSpeed = 0;

  // Builders for content; keys are sorted by time.
  AnimationClip& Position(std::string path, std::vector<VectorKey> keys, Interpolation i = Interpolation::Linear);
  AnimationClip& Scale(std::string path, std::vector<VectorKey> keys, Interpolation i = Interpolation::Linear);
  AnimationClip& Rotation(std::string path, std::vector<RotationKey> keys, Interpolation i = Interpolation::Linear);
  // Rotation keys given as Euler angles in degrees.
  AnimationClip& EulerRotation(std::string path, std::vector<VectorKey> eulerKeys,
                               Interpolation i = Interpolation::Linear);

  // Where in the clip a running time lands under a wrap mode (Default counts as Once).
  static float WrapTime(float time, float length, WrapMode mode);
};

}  // namespace engine
