// Places a screen-space element by a rectangle of the 1024 x 768 menu frame (origin top-left),
// so that it stretches with the screen like the GUI does.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace scenes {

void PlaceOnScreen(engine::GameObject& element, const engine::Rect& frameRect, float depth,
                   float frameWidth = 1024, float frameHeight = 768);

}  // namespace scenes
