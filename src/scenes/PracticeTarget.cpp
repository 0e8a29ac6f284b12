#include "scenes/PracticeTarget.h"

#include <algorithm>
#include <cmath>

#include "content/ModelParts.h"
#include "content/ShotModels.h"
#include "level/PracticeBoard.h"
#include "level/DummyTarget.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

GameObject& BuildPracticeTarget(const Terrain& land, Vector2 at, Vector3 facing) {
  using namespace content;
  const auto wood = SurfaceMaterial("Wood");
  GameObject& target = GameObject::Create("PracticeTarget");
  // The plinth's top stands clear of the highest ground under it, so the board rests level.
  float top = 0;
  for (float dx : {-kPlinthWidth / 2, kPlinthWidth / 2})
    for (float dz : {-kPlinthDepth / 2, kPlinthDepth / 2})
      top = std::max(top, land.SampleHeight({at.x + dx, 0, at.y + dz}));
  top = std::max(top, land.SampleHeight({at.x, 0, at.y})) + 0.35f;
  target.transform().setPosition({at.x, top, at.y});
  Vector3 toShooter = facing - Vector3{at.x, top, at.y};
  toShooter.y = 0;
  const float yaw = std::atan2(toShooter.x, toShooter.z) * Mathf::Rad2Deg;
  target.transform().setEulerAngles({0, yaw, 0});
  AttachMesh(target, TargetPlinthMesh());
  auto& plinth = target.AddComponent<BoxCollider>();
  plinth.setSize({kPlinthWidth, kPlinthHeight, kPlinthDepth});
  plinth.setCenter({0, -kPlinthHeight / 2, 0});
  plinth.material = wood;

  // The board is a body of its own in the world, so a hit can throw it off the plinth.
  GameObject& board = GameObject::Create("TargetBoard");
  board.transform().setPosition(target.transform().position() + Vector3{0, 0.001f, 0});
  board.transform().setRotation(target.transform().rotation());
  AttachMesh(board, TargetBoardMesh());
  auto& shape = board.AddComponent<BoxCollider>();
  shape.setSize({kBoardWidth, kBoardHeight, kBoardDepth});
  shape.setCenter({0, kBoardHeight / 2, 0});
  shape.material = wood;
  auto& body = board.AddComponent<Rigidbody>();
  body.setMass(6);
  // At rest until struck: a resting board's contacts would cost the physics every step.
  body.setIsKinematic(true);
  body.angularDrag = 0.4f;
  auto& receiver = board.AddComponent<PracticeBoard>();
  receiver.ParticleHit = ImpactEffect("Wood");
  receiver.RootObject = &board;

  target.AddComponent<DummyTarget>().Target = &board;
  return target;
}

}  // namespace scenes
