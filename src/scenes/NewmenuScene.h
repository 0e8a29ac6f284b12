// The main menu scene "Newmenu": backdrop, the menu screen, the pressable buttons, the
// loading picture, water ambience, background music and the multi-touch switch.
#pragma once

namespace scenes {

void BuildNewmenu();

}  // namespace scenes
