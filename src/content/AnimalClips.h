// The animals' animation clips, made once per species from its skeleton and shared by every model.
// Every clip of a species keys every joint (resting ones hold their rest pose), so switching clips
// never leaves a part stranded in the pose of the last one.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "content/AnimalRig.h"
#include "platform/animation/AnimationClip.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

// The names the species' controllers play; the species' clip set holds at least these.
std::span<const std::string_view> RequiredClipNames(Species species);
// All clips of the species, built on first use.
const std::vector<ClipPtr>& ClipsFor(Species species);
// The clip a freshly built model plays by itself (its idle, or its flight for birds).
ClipPtr DefaultClip(Species species);

}  // namespace content
