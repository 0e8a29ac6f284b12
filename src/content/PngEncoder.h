// A compact PNG encoder for the baked pictures: opaque pictures lose their alpha channel, each row
// takes the filter that suits it, and zlib packs the rows hard. Lossless: any PNG reader gives back
// the same RGBA bytes (alpha 255 where the file has none).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

// The PNG bytes of an RGBA8 picture (rows from the top); empty when the size and the pixels disagree.
std::vector<std::uint8_t> EncodeCompactPng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace content
