/*
 * Defines the prefab of a spent case: its model, a small capsule with a light rigid body, and a
 * ShellDrop component that is given the sounds and the puff.
 */
#include "scenes/ShellCase.h"

#include "content/ImpactSounds.h"
#include "content/RifleModels.h"
#include "animals/AnimalMotion.h"
#include "level/ShellDrop.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

// Both statics are made on the first call and shared by all later ones, so every rifle gets the
// same prefab and every case the same material.
const Prefab& ShellCasePrefab() {
  static const auto kBrass = PhysicMaterial::Make("Brass", 0.35f, 0.5f);
  static const Prefab prefab{"ShellCase", [](GameObject& shell) {
                               content::BuildShellCase(shell);
                               auto& shape = shell.AddComponent<CapsuleCollider>();
                               shape.setRadius(0.007f);
                               shape.setHeight(0.07f);
                               shape.setDirection(2);
                               // Half the height along z, so the capsule reaches from the object's
                               // origin to 0.07 ahead of it.
                               shape.setCenter({0, 0, 0.035f});
                               auto& body = shell.AddComponent<Rigidbody>();
                               body.setMass(0.02f);
                               body.drag = 0.1f;
                               // With a radius of 7 mm a fast case could be past a thin surface
                               // between two physics steps; continuous detection catches the
                               // contact in between.
                               body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
                               // A bounce keeps a little of the fall, so a case clinks more than once.
                               shape.material = kBrass;
                               auto& drop = shell.AddComponent<ShellDrop>();
                               drop.Sounds = content::ImpactSounds("Shell");
                               drop.ParticleHit = ImpactEffect("ShellPuff", false);
                               drop.QuietUnderLayers = LayerMask::Bit(animals::kWaterSurfaceLayer);
                             }};
  return prefab;
}

}  // namespace scenes
