#include "scenes/ShellCase.h"

#include "content/RifleModels.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace scenes {

const Prefab& ShellCasePrefab() {
  static const Prefab prefab{"ShellCase", [](GameObject& shell) {
                               content::BuildShellCase(shell);
                               auto& shape = shell.AddComponent<CapsuleCollider>();
                               shape.setRadius(0.007f);
                               shape.setHeight(0.07f);
                               shape.setDirection(2);
                               shape.setCenter({0, 0, 0.035f});
                               auto& body = shell.AddComponent<Rigidbody>();
                               body.setMass(0.02f);
                               body.drag = 0.1f;
                               body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
                             }};
  return prefab;
}

}  // namespace scenes
