#include "scenes/ScreenPlacement.h"

namespace scenes {

void PlaceOnScreen(engine::GameObject& element, const engine::Rect& r, float depth, float W, float H) {
  // Screen elements are placed in viewport fractions with the origin at the bottom left.
  element.transform().setPosition({r.x / W, 1.0f - (r.y + r.height) / H, depth});
  element.transform().setLocalScale({r.width / W, r.height / H, 1.0f});
}

}  // namespace scenes
