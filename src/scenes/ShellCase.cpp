#include "scenes/ShellCase.h"

#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Primitives.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"

using namespace engine;

namespace scenes {

namespace {

// A bottle-necked brass case lying along z, 6 cm long.
MeshPtr CaseMesh() {
  return content::CachedMesh("shell_case", [] {
    content::MeshBuilder b("shell_case");
    const Quaternion alongZ = Quaternion::Euler(90, 0, 0);
    b.colour(Color{0.80f, 0.62f, 0.26f});
    b.Frustum(0.0062f, 0.0060f, 0.044f, content::Place{{0, 0, -0.03f}, alongZ, Vector3::one()}, 10);
    b.Frustum(0.0060f, 0.0036f, 0.007f, content::Place{{0, 0, 0.014f}, alongZ, Vector3::one()}, 10);
    b.Frustum(0.0036f, 0.0035f, 0.009f, content::Place{{0, 0, 0.021f}, alongZ, Vector3::one()}, 10);
    b.colour(Color{0.62f, 0.45f, 0.18f});
    b.Frustum(0.0064f, 0.0064f, 0.002f, content::Place{{0, 0, -0.031f}, alongZ, Vector3::one()}, 10);
    return b.Build();
  });
}

}  // namespace

const Prefab& ShellCasePrefab() {
  static const Prefab prefab{"ShellCase", [](GameObject& shell) {
                               content::AttachMesh(shell, CaseMesh());
                               auto& shape = shell.AddComponent<CapsuleCollider>();
                               shape.setRadius(0.007f);
                               shape.setHeight(0.06f);
                               shape.setDirection(2);
                               auto& body = shell.AddComponent<Rigidbody>();
                               body.setMass(0.02f);
                               body.drag = 0.1f;
                               body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
                             }};
  return prefab;
}

}  // namespace scenes
