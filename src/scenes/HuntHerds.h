// The quarry of the eight hunting grounds as scene data: every animal group the level set-ups
// switch, under the set-up's name for it, with the species, the controller that suits its levels
// (standing, walking a patrol, stalking the player, fleeing, wandering between the tagged points,
// flying a course), where it lives and how far it roams; and the tagged points that the wanderers
// and the charging bear look for.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "content/AnimalRig.h"
#include "platform/core/Math.h"

namespace scenes {

// Which controller an animal carries.
enum class Brain {
  WolfIdle,      // Wolf_Idle: stands where it is
  WolfWalker,    // Wolf_Controller_New: walks its patrol for ever
  WolfStalker,   // Wolf_Controller: patrols, then runs in along its approach and bites
  BoarIdle,      // BoarController_Idle
  BoarWalker,    // BoarController_Walk
  RabbitIdle,    // Rabbit_Idle
  RabbitWalker,  // Rabbit_ControllerNew: hops its patrol
  RabbitRunner,  // Rabbit_Controller: runs between the tagged points
  StagWalker,    // StagController_Walking
  StagGrazer,    // StagHeadShoot_Controller: its loop without a first leg
  StagFleeing,   // Stag_Controller: patrols, then flees by its run points
  StagSnow,      // Stag_Controller_Snow: flees only from a player close by
  Lion,          // LionController: patrols, then runs in and claws
  BearRunner,    // BearEnemy1: wanders, then runs at the player and bites
  BearCharger,   // BearEnemy: wanders, charges by the attack points; its bite freezes the hunt
  BearSnow,      // Bear_Controller_Snow: patrols, then charges a player close by
  DuckCourse,    // Duck_ControllerNew
  EagleCourse,   // Eagle_controllerNew
};

struct HerdAnimal {
  std::string_view group;  // the set-up's name for it ("wolfnight3")
  content::Species species;
  Brain brain;
  engine::Vector2 home;  // world x, z: the middle of its patrol or course
  float roam = 10;       // radius of its patrol or course
  float height = 0;      // birds: their course above the ground
  // Built switched off, for a row to switch on: the career's own quarry in a ground whose ladder
  // levels know nothing of it.
  bool builtOff = false;
};

struct HuntHerds {
  std::string_view scene;
  std::vector<HerdAnimal> animals;
  // "target1" to "target3" (the wanderers) and "Attack1", "Attack2", "Attack3", "Attack5" (the
  // charging bear), world x, z; empty when no animal of the scene looks for them.
  std::vector<engine::Vector2> wanderPoints;
  std::vector<engine::Vector2> attackPoints;
};

std::span<const HuntHerds> AllHuntHerds();
const HuntHerds* FindHuntHerds(std::string_view scene);

// The names of the tagged points, in the order of the tables above.
inline constexpr std::string_view kWanderTags[] = {"target1", "target2", "target3"};
inline constexpr std::string_view kAttackTags[] = {"Attack1", "Attack2", "Attack3", "Attack5"};

}  // namespace scenes
