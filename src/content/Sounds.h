// Every synthesised sound of the game by name, made once per process on first use; the
// references stay valid for the process. A new sound is one row in the table in Sounds.cpp.
//
// Names: "btnaudio" (also "btnClick" and "buttonSound"), the gun shop's "weaponequip", "bgmusic", "bgmusic_intro", "water"; the hunt's
// "completesound", "failedsound" and the looping countdown "timerwarning"; the rifles' sounds
// (see RifleSounds.h); strikes and shell clinks (see ImpactSounds.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content::Sounds {

// An unknown name logs one error and gives a short silent clip.
const engine::AudioClip& Get(std::string_view name);
std::vector<std::string> Names();
// Synthesises the sound afresh, as the first use would without baked sounds; nullopt for unknown names.
std::optional<engine::AudioClip> Synthesise(std::string_view name);

const engine::AudioClip& ButtonClick();  // "btnaudio"
const engine::AudioClip& MenuMusic();    // "bgmusic", loops
const engine::AudioClip& Water();        // "water", loops

}  // namespace content::Sounds

namespace content {
// Shorthand for scene builders.
inline const engine::AudioClip& Sound(std::string_view name) { return Sounds::Get(name); }
}  // namespace content
