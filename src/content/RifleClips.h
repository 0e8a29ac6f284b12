// The rifles' motions, made once per process for each length and shared by every rifle of that
// timing. They move three parts below the rifle's own object, each resting at zero:
//   Model                          the whole rifle: recoil, the tilt while the bolt is worked
//   Model/BoltMount/Bolt           the bolt handle: up, back, forward, down
//   Model/MagazineMount/Magazine   the magazine: out and back in
// Idle loops; Shoot, Bolt and Reload hold their last pose until another clip takes over, so the
// rifle can read their progress past the end.
#pragma once

#include <memory>

#include "platform/AnimationClip.h"

namespace content {

inline constexpr const char* kRifleModelPath = "Model";
inline constexpr const char* kRifleBoltPath = "Model/BoltMount/Bolt";
inline constexpr const char* kRifleMagazinePath = "Model/MagazineMount/Magazine";

// "Idle", a slow breathing sway (3 s, loops).
std::shared_ptr<const engine::AnimationClip> RifleIdleClip();
// "Shoot", the kick and settle (`seconds` long).
std::shared_ptr<const engine::AnimationClip> RifleShootClip(float seconds);
// "Bolt": lift, draw back (the case flies out at about a third), push home, lock down.
std::shared_ptr<const engine::AnimationClip> RifleBoltClip(float seconds);
// "Reload": the rifle rolls over, the magazine drops out and a full one goes in.
std::shared_ptr<const engine::AnimationClip> RifleReloadClip(float seconds);

}  // namespace content
