// The sounds of a bullet's strike and of a spent case landing, two takes of each so repeats do not
// ring the same; Sounds lists them by name.
//
// Names: "impact_ground1/2" (a dull thud with a spray of dirt), "impact_wood1/2" (a sharp knock
// with a woody ring and a splintering crackle), "impact_stone1/2" (a hard crack and the whine of a
// ricochet), "impact_water1/2" (a slap and a short splash), "impact_flesh1/2" (a wet, heavy
// thwack), "shell_clink1/2" (brass tinkling on the ground).
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

engine::AudioClip MakeImpactGround1();
engine::AudioClip MakeImpactGround2();
engine::AudioClip MakeImpactWood1();
engine::AudioClip MakeImpactWood2();
engine::AudioClip MakeImpactStone1();
engine::AudioClip MakeImpactStone2();
engine::AudioClip MakeImpactWater1();
engine::AudioClip MakeImpactWater2();
engine::AudioClip MakeImpactFlesh1();
engine::AudioClip MakeImpactFlesh2();
engine::AudioClip MakeShellClink1();
engine::AudioClip MakeShellClink2();

// The takes of one surface's strike ("Ground", "Wood", "Stone", "Water", "Flesh"), or of the
// spent case's landing ("Shell"); empty for any other name.
std::vector<const engine::AudioClip*> ImpactSounds(std::string_view surface);

}  // namespace content
