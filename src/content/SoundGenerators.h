// The synthesised sounds, one function each; Sounds lists them by name.
#pragma once

#include "platform/audio/AudioClip.h"

namespace content {

// A short soft "tock" for buttons (about 60 ms).
engine::AudioClip MakeButtonClick();
// The gun shop's equip: a bolt drawn back and slammed home (about 0.4 s).
engine::AudioClip MakeWeaponEquip();
// The menu's looping music (eight bars, about 27 s).
engine::AudioClip MakeMenuMusic();
// A short flourish that opens the menu music (one bar with its ring-out).
engine::AudioClip MakeMenuMusicIntro();
// A gently running stream, looping (9 s).
engine::AudioClip MakeStreamAmbience();
// The hunt's outcome: a rising fanfare for a completed mission (about 2.4 s), a falling sting for a
// failed one (about 2.2 s).
engine::AudioClip MakeMissionComplete();
engine::AudioClip MakeMissionFailed();
// The last seconds of the countdown: a double tick once a second, looping (exactly 1 s).
engine::AudioClip MakeCountdownWarning();

}  // namespace content
