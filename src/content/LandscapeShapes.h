// Shapes the painted landscapes share: a noisy ridge line and a pine silhouette, in pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "content/Noise.h"
#include "content/Painter.h"

namespace content {

// A ridge line from noise, closed down to `bottom`; `peaky` sharpens the summits.
std::vector<Vector2> Ridge(float width, float base, float amp, float wavelength, float bottom, std::uint32_t seed,
                           float peaky);
// A pine silhouette standing on (x, y): tiers of drooping branches narrowing to the tip.
std::vector<Vector2> Pine(float x, float y, float height, float width, Rng& rng);

}  // namespace content
