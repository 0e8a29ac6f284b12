// The rifles' four clips, keyed on the parts of RifleModels.h from each rifle's own layout:
// "Idle" (a breathing sway, loops), "Shoot" (the kick), "Bolt" (bolt lifted and drawn, lever
// swung or charging handle pulled; the case flies at a third of the way), "Reload" (the magazine
// out and back, or rounds pressed in). Shoot, Bolt and Reload hold their last pose, so a rifle
// reading their progress past the end never sees them rewind.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

std::span<const std::string_view> RifleClipNames();
// Rifle `number`'s clips (1 to 7; others give rifle 1's), made once.
const std::vector<ClipPtr>& RifleClipsFor(int number);
ClipPtr RifleClip(int number, std::string_view name);

}  // namespace content
