/*
 * Turns a sound's name into a finished clip and keeps one clip per sound. Get() swaps an alias for
 * its target, then tries the cache, the baked sounds and finally the generator; an unknown name
 * ends as silence. Synthesise() uses the same tables but goes straight to the generator. The cache
 * has no lock, so calls to Get() belong on one thread.
 */
#include "content/Sounds.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "content/BakedAssets.h"
#include "content/ImpactSounds.h"
#include "content/RifleSounds.h"
#include "content/SoundGenerators.h"
#include "content/Synth.h"
#include "platform/core/Log.h"

namespace content::Sounds {

namespace {

struct Recipe {
  std::string_view name;
  engine::AudioClip (*make)();
};
// Decides which names are known. The name is also the key for the baked sound, so renaming a row
// changes what is looked up there.
const Recipe kRecipes[] = {
    {"btnaudio", &MakeButtonClick},
    {"weaponequip", &MakeWeaponEquip},
    {"bgmusic", &MakeMenuMusic},
    {"bgmusic_intro", &MakeMenuMusicIntro},
    {"water", &MakeStreamAmbience},
    {"completesound", &MakeMissionComplete},
    {"failedsound", &MakeMissionFailed},
    {"timerwarning", &MakeCountdownWarning},
    {"rifle_fire1", &MakeRifleFire1},
    {"rifle_fire2", &MakeRifleFire2},
    {"rifle_fire3", &MakeRifleFire3},
    {"rifle_fire4", &MakeRifleFire4},
    {"rifle_fire5", &MakeRifleFire5},
    {"rifle_fire6", &MakeRifleFire6},
    {"rifle_fire7", &MakeRifleFire7},
    {"rifle_boltstart", &MakeBoltStart},
    {"rifle_boltend", &MakeBoltEnd},
    {"rifle_reloadstart", &MakeReloadStart},
    {"rifle_reloadend", &MakeReloadEnd},
    {"rifle_dryclick", &MakeDryClick},
    {"impact_ground1", &MakeImpactGround1},
    {"impact_ground2", &MakeImpactGround2},
    {"impact_wood1", &MakeImpactWood1},
    {"impact_wood2", &MakeImpactWood2},
    {"impact_stone1", &MakeImpactStone1},
    {"impact_stone2", &MakeImpactStone2},
    {"impact_water1", &MakeImpactWater1},
    {"impact_water2", &MakeImpactWater2},
    {"impact_flesh1", &MakeImpactFlesh1},
    {"impact_flesh2", &MakeImpactFlesh2},
    {"shell_clink1", &MakeShellClink1},
    {"shell_clink2", &MakeShellClink2},
};

// Other names scene data uses for the same clip.
struct Alias {
  std::string_view name, target;
};
// Followed for one step only, so a target must be a row of kRecipes and not another alias.
const Alias kAliases[] = {{"btnClick", "btnaudio"}, {"buttonSound", "btnaudio"}};

// May return the caller's own view, so the result must not outlive that string; Get() copies it
// before storing.
std::string_view Resolve(std::string_view name) {
  for (const auto& a : kAliases)
    if (a.name == name) return a.target;
  return name;
}

}  // namespace

const engine::AudioClip& Get(std::string_view requested) {
  static std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> cache;
  // Resolved before the cache is searched, so "btnClick" and "buttonSound" both land on the entry
  // "btnaudio" and share one clip.
  const std::string_view name = Resolve(requested);
  if (auto it = cache.find(name); it != cache.end()) return *it->second;
  std::unique_ptr<engine::AudioClip> clip;
  const bool known = std::any_of(std::begin(kRecipes), std::end(kRecipes), [&](const Recipe& r) { return r.name == name; });
  // Names without a recipe skip the baked sounds and go on to the silent clip.
  if (auto baked = known ? BakedAssets::Get().Sound(name) : std::nullopt) {
    clip = std::make_unique<engine::AudioClip>(std::move(*baked));
  } else if (known) {
    BakedAssets::Get().CountPaintedAtRunTime(kSoundsOwner, name);
    // Always has a value here, because `known` means a row exists. The name is already resolved,
    // and resolving it again changes nothing.
    clip = std::make_unique<engine::AudioClip>(*Synthesise(name));
  } else {
    // Cached under the unknown name, so the error is logged once.
    LOG_ERROR("CONTENT: no sound named '{}'; playing silence", requested);
    // 0.05 s at 44100 Hz gives 2205 zero samples, so the clip is silent but not empty.
    clip = std::make_unique<engine::AudioClip>(synth::ToClip(std::string(name), std::vector<float>(std::size_t(synth::Samples(0.05f)), 0.0f)));
  }
  return *cache.emplace(std::string(name), std::move(clip)).first->second;
}

std::optional<engine::AudioClip> Synthesise(std::string_view requested) {
  const std::string_view name = Resolve(requested);
  for (const auto& r : kRecipes)
    if (r.name == name) return r.make();
  return std::nullopt;
}

// Lists aliases after the real names, so walking this list through Get() meets the button click
// three times.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& r : kRecipes) names.emplace_back(r.name);
  for (const auto& a : kAliases) names.emplace_back(a.name);
  return names;
}

// These names must match rows in kRecipes, or the shortcut yields silence.
const engine::AudioClip& ButtonClick() { return Get("btnaudio"); }
const engine::AudioClip& MenuMusic() { return Get("bgmusic"); }
const engine::AudioClip& Water() { return Get("water"); }

}  // namespace content::Sounds
