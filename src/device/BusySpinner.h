// The activity spinner players know from phones: twelve spokes fading behind a bright head that
// steps round twelve times a second, on a dark rounded backdrop. Large sits in the middle of the
// screen, small in the lower right corner, so it never hides the screen it waits on.
#pragma once

#include "device/QuadBatch.h"
#include "device/TextureCache.h"
#include "platform/render/Texture.h"

namespace device {

enum class SpinnerSize { Small, Large };

struct SpinnerPlacement {
  engine::Vector2 centre;
  float radius = 0;
};

SpinnerPlacement PlaceSpinner(SpinnerSize size, int screenWidth, int screenHeight);

class BusySpinner {
 public:
  BusySpinner();
  // `seconds` is real time, so the spinner turns even while the game's time stands still.
  void Add(QuadBatch& batch, TextureCache& textures, SpinnerSize size, int screenWidth, int screenHeight,
           double seconds) const;
  static constexpr int kSpokes = 12;

 private:
  engine::Texture spoke_;
  engine::Texture backdrop_;
};

}  // namespace device
