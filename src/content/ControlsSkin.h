// The aim-and-fire controls of a hunt: the GUI styles of the fire and zoom buttons, the fire pad
// textures under the fire button, the crosshair and the scope picture. Made once per process on
// first use; the references stay valid for the process.
//
// Styles: "shootstyle", "zoomButton" (hover looks like normal). Textures: "<style>_normal",
// "<style>_active"; "firepad_normal", "firepad_pressed"; "crosshair" (drawn at its pixel size);
// "CrosshairZoom" (the 1024 x 768 frame).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/render/Texture.h"

namespace content::ControlsSkin {

const engine::Texture& Texture(std::string_view name);
const engine::GuiStyle& Style(std::string_view name);
std::vector<std::string> TextureNames();
std::vector<std::string> StyleNames();

}  // namespace content::ControlsSkin
