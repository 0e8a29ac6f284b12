// The night-vision goggles' button and label, by the names the level set-ups' fields take:
// "nightstyle" (a round button with the goggles on it; pictures "nightstyle_normal", "_hover",
// "_active") and "nightlabel", the small wrapped text beside it. Made once per process.
#pragma once

#include <string_view>

#include "platform/gui/GuiStyle.h"
#include "platform/render/Texture.h"

namespace content::GogglesSkin {

const engine::Texture& Texture(std::string_view name);
const engine::GuiStyle& Style(std::string_view name);

}  // namespace content::GogglesSkin
