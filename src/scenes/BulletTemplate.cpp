#include "scenes/BulletTemplate.h"

#include <string>

#include "content/ModelParts.h"
#include "content/ShotModels.h"
#include "level/AS_Bullet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

const Prefab& BulletPrefab() {
  // Pooled: a hunt's shots take their bullets from the scene's pool and give them back.
  static const Prefab prefab = Prefab::Pooled("Bullet", [](GameObject& b) {
                               b.setTag("Bullet");
                               auto& shape = b.AddComponent<SphereCollider>();
                               shape.setRadius(0.02f);
                               // Its rays do the striking; the body flies on through what it passes.
                               shape.setIsTrigger(true);
                               auto& body = b.AddComponent<Rigidbody>();
                               body.setMass(kBulletMass);
                               body.setUseGravity(false);
                               body.drag = 0;
                               body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
                               content::AttachMesh(b, content::TracerMesh(), false, content::TracerMaterial());
                               auto& bullet = b.AddComponent<AS_Bullet>();
                               bullet.ParticleHit = ImpactEffect("Ground");
                               for (std::string_view surface : kSurfaces)
                                 bullet.SurfaceHits.push_back({std::string(surface), ImpactEffect(surface)});
                             });
  return prefab;
}

}  // namespace scenes
