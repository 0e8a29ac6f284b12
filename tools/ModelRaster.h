// A tiny software renderer for the model previews: orthographic views of every mesh renderer
// under an object, lit by one sun, back faces culled, into a texture. It shows what the models
// look like without a GPU.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

namespace preview {

struct View {
  float yaw = 90;    // degrees; 90 looks along +X, so the model's +Z (its nose) points to the left
  float pitch = 0;   // degrees down
  float metresAcross = 2;
  engine::Vector3 centre;
  int pixels = 256;
};

struct Raster {
  engine::Texture image;
  int covered = 0;               // pixels drawn
  engine::Vector2 min, max;      // the drawn area in view metres (x right, y up)
};

Raster Render(engine::GameObject& root, const View& view);
// Several views in rows of `columns`, for a look-check picture.
engine::Texture Grid(const std::vector<engine::Texture>& images, int columns);

}  // namespace preview
