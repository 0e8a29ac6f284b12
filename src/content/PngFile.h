// PNG encoding of textures: the look-check of procedural art and the device's screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace content {

// The PNG bytes of the texture (RGBA, rows from the top); empty for an empty texture.
std::vector<std::uint8_t> EncodePng(const engine::Texture& texture);
// Writes the texture as a PNG file; logs and returns false when it cannot.
bool WritePng(const engine::Texture& texture, const std::string& path);

}  // namespace content
