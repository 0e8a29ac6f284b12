/*
 * Builds four rifle clips from short hand-written key lists, with the same motion for every rifle.
 * Each public function hands Cached a name, a length and a maker, and the maker runs only when no
 * such clip is held yet. Makers write key times as fractions and At turns them into seconds, so
 * one motion stretches to whatever length is asked for. Every track starts and ends at zero, the
 * rest pose.
 */
#include "content/RifleClips.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace content {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Vector3;
using engine::VectorKey;
using engine::WrapMode;

namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;

// One clip per name and length, kept for the process.
ClipPtr Cached(const std::string& name, float seconds, const std::function<AnimationClip(float)>& make) {
  static std::map<std::pair<std::string, int>, ClipPtr> cache;
  // The length is rounded to whole milliseconds, so 1.0 and 1.0004 share one clip, with the length
  // that was asked for first. The maker is not part of the key, so two different motions must not
  // use the same name.
  const std::pair<std::string, int> key{name, int(std::lround(seconds * 1000))};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  ClipPtr clip = std::make_shared<const AnimationClip>(make(seconds));
  cache.emplace(key, clip);
  return clip;
}

// Keys at fractions of the clip's length.
std::vector<VectorKey> At(float seconds, std::initializer_list<std::pair<float, Vector3>> keys) {
  // Fraction 0.15 of a 2 second clip becomes a key at 0.3 s.
  std::vector<VectorKey> out;
  for (const auto& [f, v] : keys) out.push_back({f * seconds, v});
  return out;
}

}  // namespace

ClipPtr RifleIdleClip() {
  return Cached("Idle", 3.0f, [](float s) {
    AnimationClip c("Idle", s, WrapMode::Loop);
    // The first and last keys are equal, so the loop wraps without a jump.
    c.Position(kRifleModelPath, At(s, {{0, {0, 0, 0}}, {0.5f, {0, -0.004f, 0.002f}}, {1, {0, 0, 0}}}), Interpolation::Smooth);
    c.EulerRotation(kRifleModelPath, At(s, {{0, {0, 0, 0}}, {0.5f, {0.35f, 0.2f, 0}}, {1, {0, 0, 0}}}), Interpolation::Smooth);
    return c;
  });
}

ClipPtr RifleShootClip(float seconds) {
  return Cached("Shoot", seconds, [](float s) {
    AnimationClip c("Shoot", s, WrapMode::ClampForever);
    // A hard kick back and up in the first few hundredths, then a slower settle.
    c.Position(kRifleModelPath,
               At(s, {{0, {0, 0, 0}}, {0.08f, {0, 0.012f, -0.07f}}, {0.45f, {0, 0.004f, -0.015f}}, {1, {0, 0, 0}}}),
               Interpolation::Smooth);
    c.EulerRotation(kRifleModelPath,
                    At(s, {{0, {0, 0, 0}}, {0.08f, {-7, 0, 1.5f}}, {0.45f, {-1.5f, 0, 0.3f}}, {1, {0, 0, 0}}}),
                    Interpolation::Smooth);
    return c;
  });
}

ClipPtr RifleBoltClip(float seconds) {
  return Cached("Bolt", seconds, [](float s) {
    AnimationClip c("Bolt", s, WrapMode::ClampForever);
    // The rifle cants towards the working hand while the bolt moves.
    c.Position(kRifleModelPath,
               At(s, {{0, {0, 0, 0}}, {0.15f, {-0.02f, -0.03f, -0.02f}}, {0.75f, {-0.02f, -0.03f, -0.02f}}, {1, {0, 0, 0}}}),
               Interpolation::Smooth);
    c.EulerRotation(kRifleModelPath,
                    At(s, {{0, {0, 0, 0}}, {0.15f, {2, -4, 14}}, {0.75f, {2, -4, 14}}, {1, {0, 0, 0}}}),
                    Interpolation::Smooth);
    // Handle up, back (the case leaves), forward, down.
    c.EulerRotation(kRifleBoltPath,
                    At(s, {{0, {0, 0, 0}}, {0.15f, {0, 0, -70}}, {0.55f, {0, 0, -70}}, {0.7f, {0, 0, 0}}, {1, {0, 0, 0}}}));
    // The slide begins at 0.15, once the handle is turned up, and is home at 0.55, just as it
    // starts to turn down. Moving one track's times means moving the other's.
    c.Position(kRifleBoltPath,
               At(s, {{0, {0, 0, 0}}, {0.15f, {0, 0, 0}}, {0.33f, {0, 0, -0.09f}}, {0.4f, {0, 0, -0.09f}}, {0.55f, {0, 0, 0}}, {1, {0, 0, 0}}}));
    return c;
  });
}

// The roll is complete at 0.15, before the magazine leaves at 0.2, and is held until 0.8, after it
// seats at 0.78. The magazine stops 0.01 short at 0.72 and covers that last bit slowly.
ClipPtr RifleReloadClip(float seconds) {
  return Cached("Reload", seconds, [](float s) {
    AnimationClip c("Reload", s, WrapMode::ClampForever);
    c.Position(kRifleModelPath,
               At(s, {{0, {0, 0, 0}}, {0.15f, {0.03f, -0.06f, -0.03f}}, {0.8f, {0.03f, -0.06f, -0.03f}}, {1, {0, 0, 0}}}),
               Interpolation::Smooth);
    c.EulerRotation(kRifleModelPath,
                    At(s, {{0, {0, 0, 0}}, {0.15f, {8, 6, -28}}, {0.8f, {8, 6, -28}}, {1, {0, 0, 0}}}), Interpolation::Smooth);
    // Out and down, away below the view, then the full one comes up and clicks home.
    c.Position(kRifleMagazinePath,
               At(s, {{0, {0, 0, 0}}, {0.2f, {0, 0, 0}}, {0.35f, {0, -0.35f, 0.02f}}, {0.55f, {0, -0.35f, 0.02f}},
                      {0.72f, {0, -0.01f, 0}}, {0.78f, {0, 0, 0}}, {1, {0, 0, 0}}}));
    return c;
  });
}

}  // namespace content
