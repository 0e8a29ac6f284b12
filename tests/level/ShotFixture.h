// A headless range for shots: flat ground (a terrain at height 0), boxes to strike with or
// without a hit receiver, and bullets spawned at a point facing along a direction, as a rifle
// spawns them. Receivers count their strikes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/AS_Bullet.h"
#include "level/AS_BulletHiter.h"
#include "level/HudFixture.h"
#include "platform/physics/Collider.h"
#include "platform/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

// A receiver that remembers every strike.
class CountingHiter : public AS_BulletHiter {
 public:
  struct Strike {
    engine::Collider* collider;
    engine::Vector3 point;
    AS_Bullet* bullet;
  };
  std::vector<Strike> strikes;
  void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override {
    strikes.push_back({hit.collider, hit.point, &bullet});
    AS_BulletHiter::OnHit(hit, bullet);
  }
};

// The push of a rifle against the bullet's mass gives its speed.
inline constexpr float kBulletMass = 0.042f;

inline void BuildTestBullet(engine::GameObject& b, const std::function<void(AS_Bullet&)>& tune) {
  b.setTag("Bullet");
  auto& shape = b.AddComponent<engine::SphereCollider>();
  shape.setRadius(0.02f);
  // Its rays do the striking; the body itself flies through whatever it passes.
  shape.setIsTrigger(true);
  auto& body = b.AddComponent<engine::Rigidbody>();
  body.setMass(kBulletMass);
  body.setUseGravity(false);
  body.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  auto& bullet = b.AddComponent<AS_Bullet>();
  if (tune) tune(bullet);
}

inline engine::Prefab TestBullet(std::function<void(AS_Bullet&)> tune = {}) {
  return {"Bullet", [tune](engine::GameObject& b) { BuildTestBullet(b, tune); }};
}
// The same bullet from a pooled template, as the hunts fire theirs.
inline engine::Prefab PooledTestBullet(std::function<void(AS_Bullet&)> tune = {}) {
  return engine::Prefab::Pooled("Bullet", [tune](engine::GameObject& b) { BuildTestBullet(b, tune); });
}

class ShotFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetLevelStatics(); }
  void TearDown() override {
    h.reset();
    ResetLevelStatics();
  }

  // Builds the range with `build` adding the scene's own objects; "Gun" holds `gun`.
  void Range(std::function<void()> build, int gun = 7, bool ground = true) {
    if (!h) h.emplace();
    h->Scenes({{"Range", [build, ground] {
                  if (ground) {
                    engine::GameObject& land = engine::GameObject::Create("Terrain");
                    land.transform().setPosition({-500, 0, -500});
                    auto& terrain = land.AddComponent<engine::Terrain>();
                    terrain.SetHeights(2, 1000, 1000, std::vector<float>(4, 0.0f));
                    land.AddComponent<engine::TerrainCollider>();
                  }
                  if (build) build();
                }}});
    engine::PrefsStore::SetInt("Gun", gun);
    h->engine().LoadSceneNow("Range");
  }

  // A box of `size` at `at`; with a receiver when asked.
  static engine::GameObject& Box(std::string name, engine::Vector3 at, engine::Vector3 size = {1, 1, 1}) {
    engine::GameObject& box = engine::GameObject::Create(std::move(name));
    box.transform().setPosition(at);
    box.AddComponent<engine::BoxCollider>().setSize(size);
    return box;
  }
  static CountingHiter& Target(std::string name, engine::Vector3 at, engine::Vector3 size = {1, 1, 1}) {
    return Box(std::move(name), at, size).AddComponent<CountingHiter>();
  }

  // Spawns a bullet as a rifle does; it flies from the next frame on.
  AS_Bullet& Fire(engine::Vector3 from, engine::Vector3 direction, const engine::Prefab& bullet) {
    engine::GameObject& b = engine::Instantiate(bullet, from, engine::Quaternion::LookRotation(direction));
    return *b.GetComponent<AS_Bullet>();
  }
  AS_Bullet& Fire(engine::Vector3 from, engine::Vector3 direction) { return Fire(from, direction, TestBullet()); }

  int BulletsAlive() const { return int(engine::FindObjectsOfType<AS_Bullet>().size()); }

  std::optional<HeadlessEngine> h;
};

}  // namespace testsupport
