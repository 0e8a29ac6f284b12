// The career missions' set-up in the shared hunt scenes: when the career ladder started this hunt,
// on the scene's first frame the mission's own key picks the row that switches its quarry on and
// every other group off, sets the day or night look, and puts the player on the row's stand; the
// night missions get the goggles' button. It runs after the scene's own set-up, so a per-animal key
// left over from an earlier hunt never shows in a mission, and it does nothing in a hunt started
// from a per-animal ladder, so a career key left over never shows there.
// Hooks: Start (the set-up), OnGUI (the goggles).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/KeyedSetup.h"
#include "level/NightVision.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/gui/GuiStyle.h"
#include "platform/render/Material.h"

namespace level {

// One career scene's table: its rows (one chain, since the ladder writes the whole group with one
// key at 1), the goggles' blocks of its night missions, and how its rows light it.
struct CareerScene {
  std::string_view scene;
  SetupChain rows;
  std::vector<GoggleBlock> goggles;
  bool fog = false;                   // the rows switch the fog with the look
  std::string_view dayScenery, nightScenery;  // scenery variants the look switches, by name
};

std::span<const CareerScene> CareerScenes();
const CareerScene* FindCareerScene(std::string_view scene);

// True when the career ladder started the hunt now played and its mission is played in `scene`.
bool CareerMissionIn(std::string_view scene);

}  // namespace level

class CareerController : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene: which career table it follows, the objects and stands its rows name (by
  // those names), the player, the look and the goggles.
  std::string scene;
  struct Family {
    std::string family;
    std::vector<engine::Ref<engine::GameObject>> objects;
    int first = 1;  // the number of objects[0]; level::kLone for a lone object
  };
  std::vector<Family> families;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> stands;
  engine::Ref<engine::GameObject> player;
  engine::MaterialPtr skyboxday, skyboxnight;
  engine::Ref<engine::GameObject> mainlight, dayScenery, nightScenery;
  const engine::GuiStyle* nightstyle = nullptr;
  const engine::GuiStyle* textstyle = nullptr;
  bool nightmode = false;
  engine::Ref<NightVision> nightvision, nightvision1;

  void Start() override;
  void OnGUI() override;

 private:
  const level::CareerScene* table_ = nullptr;
  bool playing_ = false;  // a mission of this scene is being played
};
