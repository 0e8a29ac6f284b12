// The HUD of a hunt scene, added by every level builder: the mission HUD with its skin, clips and
// countdown warning, the kill, coin and score counters, and the statics a level resets on load.
#pragma once

namespace scenes {

// Creates the objects "HUD" (GUI_Controller, its audio source and the inactive "timeraudio" child
// with the looping warning tick) and "Counters" (DragonCounter, Coins, GUI_Score) in the scene
// being built, and puts the player's health back to full. Call it once from a level builder.
void AddLevelHud();

}  // namespace scenes
