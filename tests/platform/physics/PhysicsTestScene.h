// A headless engine with helpers to drop primitive colliders into the world, for the physics tests.
#pragma once

#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"

namespace physicstest {

using namespace engine;

// A test builds its own scene. The engine gets a NullDevice and an in-memory preference store, and
// the constructor body clears the log once the engine is up, so a later Log::Contains sees only
// lines written from then on.
class PhysicsScene {
 public:
  PhysicsScene() : engine_(std::make_unique<NullDevice>(), PrefsDatabase::OpenInMemory()) { Log::Clear(); }

  Engine& engine() { return engine_; }
  PhysicsWorld& world() { return PhysicsWorld::Get(); }
  void Frames(int n) { engine_.RunFrames(n); }

  GameObject& Object(std::string name, Vector3 position, int layer = 0, Transform* parent = nullptr) {
    GameObject& obj = engine_.CreateObject(std::move(name), parent);
    obj.transform().setPosition(position);
    obj.setLayer(layer);
    return obj;
  }
  BoxCollider& Box(std::string name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
    GameObject& obj = Object(std::move(name), position, layer);
    auto& box = obj.AddComponent<BoxCollider>();
    box.setSize(size);
    return box;
  }
  SphereCollider& Sphere(std::string name, Vector3 position, float radius, int layer = 0) {
    GameObject& obj = Object(std::move(name), position, layer);
    auto& sphere = obj.AddComponent<SphereCollider>();
    sphere.setRadius(radius);
    return sphere;
  }
  // A generated landscape of `size` units a side with its corner at `corner`.
  Terrain& Ground(Vector3 corner, float size, TerrainSettings settings = {}) {
    // The object's own position serves as the corner, so a corner at y 12.5 raises the whole land
    // by that much. The heights are generated before the TerrainCollider is added, so the collider
    // starts out on finished land.
    GameObject& obj = Object("Terrain", corner);
    auto& terrain = obj.AddComponent<Terrain>();
    // The land is square: the size argument replaces whatever width and length the caller's
    // settings held.
    settings.width = settings.length = size;
    terrain.Generate(settings);
    obj.AddComponent<TerrainCollider>();
    return terrain;
  }

 private:
  Engine engine_;
};

}  // namespace physicstest
