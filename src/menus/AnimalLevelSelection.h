// The level screen of one quarry's ladder: the coin balance and eight level buttons, those not yet
// open drawn locked. An open level's button prepares the hunt (selection keys, kill target, time
// limit, briefing) and loads its hunt scene; the back button returns to the animal selection.
// The six screens are this one design over the six ladders of LevelLadders.h.
// Hooks: Start, OnGUI.
#pragma once

#include <array>

#include "menus/LevelLadders.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

class AnimalLevelSelection : public engine::Component {
 public:
  explicit AnimalLevelSelection(menus::Quarry quarry) : quarry_(quarry) {}

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;
  int completedlevels = 3;

  // Supplied by the scene.
  const engine::AudioClip* btnaudio = nullptr;
  const engine::Texture* map1 = nullptr;
  const engine::Texture* labelBG = nullptr;
  const engine::Texture* cashbg = nullptr;
  const engine::Texture* cashtexture = nullptr;
  const engine::GuiStyle* menustyle = nullptr;
  const engine::GuiStyle* coinstyle = nullptr;
  std::array<const engine::GuiStyle*, 8> levelstyle{};  // levelstyle1 ... levelstyle8
  const engine::GuiStyle* lockedstyle = nullptr;

  const menus::Ladder& ladder() const { return menus::LadderOf(quarry_); }
  // Where level n (1 to 8) stands: odd levels on the upper row, even ones below them.
  static engine::Rect LevelRect(int level);

  void Start() override;
  void OnGUI() override;

  engine::Routine waitformenusound();

 private:
  void PlayLevel(int level);

  menus::Quarry quarry_;
};

class StagLevelSelection : public AnimalLevelSelection {
 public:
  StagLevelSelection() : AnimalLevelSelection(menus::Quarry::Stag) {}
};
class RabbitLevelSelection : public AnimalLevelSelection {
 public:
  RabbitLevelSelection() : AnimalLevelSelection(menus::Quarry::Rabbit) {}
};
class WolfLevelSelection : public AnimalLevelSelection {
 public:
  WolfLevelSelection() : AnimalLevelSelection(menus::Quarry::Wolf) {}
};
class BoarLevelSelection : public AnimalLevelSelection {
 public:
  BoarLevelSelection() : AnimalLevelSelection(menus::Quarry::Boar) {}
};
class EagleLevelSelection : public AnimalLevelSelection {
 public:
  EagleLevelSelection() : AnimalLevelSelection(menus::Quarry::Eagle) {}
};
class DuckLevelSelection : public AnimalLevelSelection {
 public:
  DuckLevelSelection() : AnimalLevelSelection(menus::Quarry::Duck) {}
};
