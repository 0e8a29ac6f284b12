// The menu scenes after the main menu, one builder each: "AnimalSelection", "LevelSelection",
// "CareerSelection" (the career ladder), "GunSelection" and "QuickLevels" (the quick level menu).
#pragma once

namespace scenes {

void BuildAnimalSelection();
void BuildLevelSelection();
void BuildCareerSelection();
void BuildGunSelection();
void BuildQuickLevels();

}  // namespace scenes
