// The light and air of a hunt scene: sky, fog, ambient colour, the sun (or moon) light named
// "mainlight", and how the ground is coloured. Day, night and snow looks as scene data.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"
#include "platform/render/TerrainRenderer.h"

namespace scenes {

enum class LevelMood { Day, Dry, Night, Snow };

// The two ambient colours the level set-ups switch between.
inline constexpr engine::Color kDayAmbient{0.64f, 0.665f, 0.687f, 1};
inline constexpr engine::Color kNightAmbient{0.074f, 0.073f, 0.073f, 1};

// A fresh sky material for one scene (a scene's effects may fade its tint; other scenes keep
// theirs). Day and dry skies are clear blue, night has stars, snow is overcast.
engine::MaterialPtr NewSkyMaterial(LevelMood mood);

// Sets the scene's render settings (sky, fog, ambient) and creates "mainlight".
engine::GameObject& ApplyLevelLook(LevelMood mood);

// Grass, dry grass, rock and snow colours of the ground for the look.
void ColourGround(engine::TerrainRenderer& ground, LevelMood mood);

}  // namespace scenes
