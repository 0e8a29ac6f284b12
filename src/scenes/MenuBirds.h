// The birds over the main menu: a duck circling three points on the left and an eagle riding its
// looping flight on the right, drawn by a camera of their own over the menu's backdrop.
#pragma once

namespace scenes {

void BuildMenuBirds();

}  // namespace scenes
