/*
 * Lays out the bolt, magazine and shell-spawn parts under a rifle model.
 */
#include "scenes/RifleModels.h"

#include "content/ModelParts.h"

using namespace engine;

namespace scenes {

Transform& BuildRifleModel(GameObject& model, int /*number*/) {
  // The mount holds the place on the rifle, so the bolt's own local position starts at zero.
  GameObject& boltMount = content::AddPart(model, "BoltMount", {0.035f, 0.035f, -0.02f});
  content::AddPart(boltMount, "Bolt", {});
  GameObject& magazineMount = content::AddPart(model, "MagazineMount", {0, -0.05f, 0.06f});
  content::AddPart(magazineMount, "Magazine", {});
  return content::AddPart(model, "ShellSpawn", {0.05f, 0.04f, 0.02f}).transform();
}

}  // namespace scenes
