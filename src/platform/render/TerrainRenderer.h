// How the terrain on the same object is coloured: grass on the flats, rock on steep slopes, snow
// above the snow line (or everywhere flat enough, for the snow levels).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class TerrainRenderer : public Component {
 public:
  Color grass{0.30f, 0.44f, 0.17f, 1};
  Color dryGrass{0.52f, 0.50f, 0.26f, 1};  // mixed in by a noise pattern
  Color rock{0.42f, 0.40f, 0.37f, 1};
  Color snow{0.93f, 0.95f, 0.98f, 1};
  Color dirt{0.40f, 0.33f, 0.24f, 1};     // bare patches in the grass
  // Tiling detail (red: blades and grain, green: rock cracks, blue: broad mottling); none: plain colour.
  const Texture* detail = nullptr;
  float rockSlopeDegrees = 32;  // steeper than this turns to rock
  float snowLine = 1e9f;        // world height above which flats are snow
  bool snowCovered = false;     // every flat is snow (snow levels)
};

}  // namespace engine
