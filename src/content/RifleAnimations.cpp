/*
 * Computes each rifle's four clips from its layout and action, and keeps them for the process.
 * RifleClip searches the list from RifleClipsFor, which calls Make the first time a number is
 * asked for. Make writes each motion as a function from time to Pose that starts from Rest and
 * adds offsets shaped by sines, Ease or Hold; Clip then samples that function into keys. The key
 * paths have to match the object names set up in BuildRifleParts, or the motion finds no part to
 * move.
 */
#include "content/RifleAnimations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "content/RifleModels.h"

namespace content {

using engine::AnimationClip;
using engine::Quaternion;
using engine::Vector3;
using engine::WrapMode;

namespace {

// This order differs from the one Make builds in, where Bolt comes before Reload, so match clips
// by name and not by index.
constexpr std::array<std::string_view, 4> kNames{"Idle", "Shoot", "Reload", "Bolt"};

constexpr const char* kModel = "Model";
// Bolt and Magazine hang at zero under mounts that carry the layout position, so their keys are
// offsets. The arms have no mount, so their keys hold the full position.
constexpr const char* kBolt = "Model/BoltMount/Bolt";
constexpr const char* kMagazine = "Model/MagazineMount/Magazine";
constexpr const char* kRightHand = "Model/ArmR";
constexpr const char* kLeftHand = "Model/ArmL";
constexpr const char* kFlash = "Model/Muzzle/Flash";
constexpr const char* kSmoke = "Model/Muzzle/Smoke";

// Smoothstep from 0 at t0 to 1 at t1, flat at both ends: a quarter of the way gives 0.156, halfway
// 0.5. An empty or reversed span becomes a plain step, which avoids dividing by zero.
float Ease(float t, float t0, float t1) {
  if (t1 <= t0) return t >= t1 ? 1.0f : 0.0f;
  float u = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}
// Rises over t0 to t1, stays at 1, then falls over t2 to t3. With 0, 0.12, 0.8, 0.97 it is full
// from 0.12 to 0.8 and back at 0 by 0.97.
float Hold(float t, float t0, float t1, float t2, float t3) { return Ease(t, t0, t1) * (1 - Ease(t, t2, t3)); }

// A pose of the five moving parts at one moment.
struct Pose {
  Vector3 modelAt, modelTurn;
  Vector3 boltAt, boltTurn;
  Vector3 magazineAt;
  Vector3 rightAt, leftAt;  // hands, absolute in Model space
};

// Samples a pose function 60 times a second into a clip that keys all five parts.
ClipPtr Clip(const char* name, float length, WrapMode wrap, const std::function<Pose(float)>& pose) {
  auto clip = std::make_shared<AnimationClip>(name, length, wrap);
  // A 3 second clip gets 180 steps and so 181 keys, because the loop includes both ends and the
  // last key lands on the clip's length.
  const int steps = std::max(2, int(std::ceil(length * 60.0f)));
  std::vector<engine::VectorKey> modelAt, boltAt, magAt, right, left;
  std::vector<engine::RotationKey> modelTurn, boltTurn, still;
  for (int i = 0; i <= steps; ++i) {
    float t = length * float(i) / float(steps);
    Pose p = pose(t);
    modelAt.push_back({t, p.modelAt});
    modelTurn.push_back({t, Quaternion::Euler(p.modelTurn)});
    boltAt.push_back({t, p.boltAt});
    boltTurn.push_back({t, Quaternion::Euler(p.boltTurn)});
    magAt.push_back({t, p.magazineAt});
    right.push_back({t, p.rightAt});
    left.push_back({t, p.leftAt});
  }
  clip->Position(kModel, std::move(modelAt)).Rotation(kModel, std::move(modelTurn));
  clip->Position(kBolt, std::move(boltAt)).Rotation(kBolt, std::move(boltTurn));
  clip->Position(kMagazine, std::move(magAt));
  // One rotation key each: poses move the hands but do not turn them.
  clip->Position(kRightHand, std::move(right)).Rotation(kRightHand, {{0, {}}});
  clip->Position(kLeftHand, std::move(left)).Rotation(kLeftHand, {{0, {}}});
  return clip;
}

// The hands need their layout positions here; left at zero they would jump to the Model's origin.
Pose Rest(const RifleLayout& l) { return {{}, {}, {}, {}, {}, l.rightHand, l.leftHand}; }

std::vector<ClipPtr> Make(int n) {
  const RifleLayout& l = RifleLayoutOf(n);
  const RifleAction action = ActionOf(n);
  const bool heavy = n >= 6;
  std::vector<ClipPtr> clips;

  // Capturing by reference is enough because Clip calls the pose function only before it returns.
  clips.push_back(Clip("Idle", 3.0f, WrapMode::Loop, [&](float t) {
    Pose p = Rest(l);
    // One full turn in 3 seconds, so every sine ends where it began and the loop has no jump. The
    // yaw is shifted by 1 radian and so starts near 0.21 degrees, not at zero.
    float w = 2 * engine::Mathf::PI * t / 3.0f;
    p.modelAt = {0, -0.003f * std::sin(w), 0.0015f * std::sin(2 * w)};
    p.modelTurn = {0.4f * std::sin(w), 0.25f * std::sin(w + 1), 0};
    return p;
  }));

  const float kick = heavy ? 0.09f : 0.06f, climb = heavy ? 10.0f : 7.0f;
  clips.push_back(Clip("Shoot", 0.35f, WrapMode::ClampForever, [&, kick, climb](float t) {
    Pose p = Rest(l);
    // Slammed back in three hundredths, eased home over the rest.
    float k = t < 0.03f ? Ease(t, 0, 0.03f) : 1 - Ease(t, 0.03f, 0.33f);
    // k reaches 1 at 0.03 s, when a heavy rifle is 0.09 back and 10 degrees up, and is 0 again
    // from 0.33 s.
    p.modelAt = {0, 0.012f * k, -kick * k};
    p.modelTurn = {-climb * k, 0, 1.5f * k};
    return p;
  }));
  // The flash for a frame or two, the smoke swelling and drifting off, both gone by the end.
  auto shoot = std::make_shared<AnimationClip>(*clips.back());
  // The last scale key must be zero: the clip holds its final pose, so anything larger would leave
  // the flash hanging at the muzzle.
  shoot->Scale(kFlash, {{0, {1, 1, 1}}, {0.04f, {1.25f, 1.25f, 1.15f}}, {0.07f, {0, 0, 0}}});
  shoot->Scale(kSmoke, {{0, {0.3f, 0.3f, 0.3f}}, {0.06f, {0.9f, 0.9f, 0.9f}}, {0.22f, {1.6f, 1.6f, 1.8f}},
                        {0.32f, {0, 0, 0}}});
  shoot->Position(kSmoke, {{0, {0, 0, 0.01f}}, {0.32f, {0.01f, 0.05f, 0.16f}}});
  // Clip returns a pointer to const, so the effect tracks went onto a copy that now replaces the
  // plain clip.
  clips.back() = std::move(shoot);

  const float boltLength = heavy ? 1.2f : 1.0f;
  clips.push_back(Clip("Bolt", boltLength, WrapMode::ClampForever, [&, boltLength](float t) {
    Pose p = Rest(l);
    // Timings below are fractions of the length, so a heavy rifle's bolt is fully back at 0.33 *
    // 1.2, about 0.4 s.
    const float u = t / boltLength;
    const float cant = Hold(u, 0, 0.12f, 0.8f, 0.97f);
    p.modelAt = Vector3{-0.015f, -0.025f, -0.015f} * cant;
    if (action == RifleAction::Bolt) {
      float lift = Hold(u, 0.05f, 0.15f, 0.6f, 0.75f) * 65;
      // Travel starts at 0.15, when the lift is complete, and ends at 0.58, before the handle
      // drops at 0.6, so the bolt slides only while raised.
      float travel = -0.085f * Hold(u, 0.15f, 0.33f, 0.42f, 0.58f);
      p.boltTurn = {0, 0, lift};
      p.boltAt = {0, 0, travel};
      p.modelTurn = Vector3{2, -4, 12} * cant;
      // The knob's centre in Model space. The local offset repeats the one in BoltHandle; change
      // both together or the hand misses the knob.
      Vector3 knob = l.bolt + Quaternion::Euler(0, 0, lift) * Vector3{l.boltReach, -0.02f, -0.012f} + Vector3{0, 0, travel};
      p.rightAt = Vector3::Lerp(l.rightHand, knob + Vector3{0.01f, -0.035f, -0.02f}, Hold(u, 0, 0.1f, 0.8f, 0.95f));
    } else if (action == RifleAction::Lever) {
      float swing = -55 * Hold(u, 0.1f, 0.33f, 0.45f, 0.7f);
      p.boltTurn = {swing, 0, 0};
      p.modelTurn = Vector3{-4, 0, 3} * cant;
      Vector3 loop{0, -0.035f, -0.1f};
      // Adds only how far the finger loop has swung from rest, so the hand starts and ends exactly
      // at its layout position.
      p.rightAt = l.rightHand + (Quaternion::Euler(swing, 0, 0) * loop - loop);
    } else {
      // The charging handle: drawn back hard, let fly home.
      float travel = -0.07f * (Ease(u, 0.1f, 0.3f) * (1 - Ease(u, 0.36f, 0.42f)));
      p.boltAt = {0, 0, travel};
      // The side the handle sits on picks the working hand and mirrors the cant.
      bool leftSide = l.bolt.x < 0;
      p.modelTurn = Vector3{2, leftSide ? 4.0f : -4.0f, leftSide ? -12.0f : 12.0f} * cant;
      Vector3 handle = l.bolt + Vector3{leftSide ? -0.03f : 0.03f, -0.02f, travel - 0.01f};
      float grab = Hold(u, 0, 0.1f, 0.42f, 0.6f);
      if (leftSide)
        p.leftAt = Vector3::Lerp(l.leftHand, handle, grab);
      else
        p.rightAt = Vector3::Lerp(l.rightHand, handle + Vector3{0, -0.03f, 0}, grab);
    }
    return p;
  }));

  const float reloadLength = heavy ? 2.2f : 2.0f;
  clips.push_back(Clip("Reload", reloadLength, WrapMode::ClampForever, [&, reloadLength](float t) {
    Pose p = Rest(l);
    const float u = t / reloadLength;
    const float tilt = Hold(u, 0, 0.15f, 0.8f, 0.95f);
    p.modelAt = Vector3{0.03f, -0.06f, -0.03f} * tilt;
    p.modelTurn = Vector3{8, 6, -25} * tilt;
    if (l.boxMagazine) {
      // Out and down below the view, then the full one up and home.
      float drop = Hold(u, 0.2f, 0.35f, 0.55f, 0.72f);
      p.magazineAt = {0, -0.3f * drop, 0.02f * drop};
      // Uses magazineAt, so that must be set first. The hand is fully on the grip from 0.22 until
      // the magazine is home at 0.72.
      Vector3 grip = l.magazine + p.magazineAt + Vector3{0, -0.06f, 0};
      p.leftAt = Vector3::Lerp(l.leftHand, grip, Hold(u, 0.12f, 0.22f, 0.72f, 0.85f));
    } else {
      // Rounds pressed in one by one at the port or the gate.
      Vector3 port = (action == RifleAction::Lever ? l.magazine : l.shell) + Vector3{0.02f, -0.01f, -0.02f};
      float press = 0;
      // The three presses span 0.3 to 0.42, 0.45 to 0.57 and 0.6 to 0.72. They do not overlap, so
      // the sum stays between 0 and 1.
      for (float at : {0.3f, 0.45f, 0.6f}) press += Hold(u, at, at + 0.04f, at + 0.07f, at + 0.12f);
      p.leftAt = Vector3::Lerp(l.leftHand, port + Vector3{0.015f * press, 0, 0}, Hold(u, 0.12f, 0.24f, 0.72f, 0.85f));
      if (action == RifleAction::Lever) p.magazineAt = {-0.003f * press, 0, 0};
    }
    return p;
  }));
  return clips;
}

}  // namespace

std::span<const std::string_view> RifleClipNames() { return kNames; }

const std::vector<ClipPtr>& RifleClipsFor(int number) {
  static std::mutex mutex;
  static std::map<int, std::vector<ClipPtr>> clips;
  if (number < 1 || number > kRifleCount) number = 1;
  std::lock_guard lock(mutex);
  auto it = clips.find(number);
  // Made with the lock held, so a second caller waits instead of building it again. Map entries do
  // not move and none is erased, so the reference outlives the lock.
  if (it == clips.end()) it = clips.emplace(number, Make(number)).first;
  return it->second;
}

// Gives null for an unknown name, but rifle 1's clip for a number out of range.
ClipPtr RifleClip(int number, std::string_view name) {
  for (const ClipPtr& c : RifleClipsFor(number))
    if (c->name == name) return c;
  return nullptr;
}

}  // namespace content
