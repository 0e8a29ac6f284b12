// The rifles' synthesised sounds, one generator each; Sounds lists them by name.
//
// Names: "rifle_fire1" ... "rifle_fire7" (one shot per rifle, heavier and longer with the rifle's
// power), "rifle_boltstart", "rifle_boltend" (the bolt opened and closed), "rifle_reloadstart",
// "rifle_reloadend" (magazine out, magazine in), "rifle_dryclick" (an empty click).
#pragma once

#include "platform/audio/AudioClip.h"

namespace content {

engine::AudioClip MakeRifleFire1();
engine::AudioClip MakeRifleFire2();
engine::AudioClip MakeRifleFire3();
engine::AudioClip MakeRifleFire4();
engine::AudioClip MakeRifleFire5();
engine::AudioClip MakeRifleFire6();
engine::AudioClip MakeRifleFire7();
engine::AudioClip MakeBoltStart();
engine::AudioClip MakeBoltEnd();
engine::AudioClip MakeReloadStart();
engine::AudioClip MakeReloadEnd();
engine::AudioClip MakeDryClick();

}  // namespace content
