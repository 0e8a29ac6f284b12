// Tiling pictures of the 3D world: the ground's detail and the sky's clouds, the skin "world". Each
// is made once per process (baked at build time) and repeats seamlessly, so it can be laid over
// the land at any scale.
#pragma once

#include "platform/render/Texture.h"

namespace content {

// 256 x 256: red is the grain of grass and soil, green the cracks and strata of rock, blue a broad
// mottling for large-scale variation. Each channel averages mid grey, so detail seen from far
// away (where the picture blurs) leaves the ground's own colour unchanged.
const engine::Texture& GroundDetailTexture();

// 256 x 256: cloud density in red (soft billows, thinning at the edges), meant to be spread over
// a few kilometres of sky.
const engine::Texture& CloudTexture();

}  // namespace content
