// A headless hunt ground for the animals: a terrain (flat, or rising along +z), the player, and
// helpers to place points, build an animal of a species with its receivers and run the clock.
// The hunt is live (gameover clear) unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animals/AnimalMotion.h"
#include "animals/BulletHit.h"
#include "animals/DuckFly.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "level/PlayerHealth.h"
#include "level/AS_ActionCamera.h"
#include "level/AS_Bullet.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "platform/animation/Animation.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/core/Time.h"
#include "scenes/GameStatics.h"
#include "scenes/HuntAnimal.h"
#include "scenes/GameStatics.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

inline void ResetAnimalStatics() {
  scenes::ResetGameStatics();
  engine::Time::setTimeScale(1);
}

class AnimalFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAnimalStatics(); }
  void TearDown() override { ResetAnimalStatics(); }

  // Builds the ground (slope: metres of rise per metre along +z), the player at `playerAt`, then
  // whatever the test adds, and runs no frame yet.
  void Ground(std::function<void()> build, float slope = 0, engine::Vector3 playerAt = {0, 0, -200}) {
    game_.Scene([=, this] {
      engine::GameObject& ground = engine::GameObject::Create("Terrain");
      ground.transform().setPosition({-250, 0, -250});
      const int res = 65;
      std::vector<float> heights(std::size_t(res * res));
      for (int j = 0; j < res; ++j)
        for (int i = 0; i < res; ++i) heights[std::size_t(j * res + i)] = slope * 500.0f * float(j) / float(res - 1);
      auto& terrain = ground.AddComponent<engine::Terrain>();
      terrain.SetHeights(res, 500, 500, std::move(heights));
      ground.AddComponent<engine::TerrainCollider>();
      engine::GameObject& player = engine::GameObject::Create("Player");
      player.setTag("Player");
      player.transform().setPosition(playerAt);
      player_ = &player.transform();
      // Struck receivers are handed a bullet; this one never flies.
      engine::GameObject& shot = engine::GameObject::Create("TestBullet");
      bullet_ = &shot.AddComponent<AS_Bullet>();
      bullet_->setEnabled(false);
      build();
    });
    GUI_Controller::gameover = false;
  }

  // A point of the scene (a waypoint, a tagged point).
 public:
  engine::Transform* Point(const std::string& name, engine::Vector3 at, const std::string& tag = {}) {
    engine::GameObject& p = engine::GameObject::Create(name);
    if (!tag.empty()) p.setTag(tag);
    p.transform().setPosition(at);
    return &p.transform();
  }


 protected:
  static std::string_view ClipOf(engine::Transform* t) {
    auto* a = t ? t->gameObject().GetComponent<engine::Animation>() : nullptr;
    return a ? animals::CurrentClip(*a) : std::string_view{};
  }

  // Runs frames until the condition holds (true) or the seconds are up (false).
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const int frames = int(std::ceil(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      game_.Frame();
    }
    return done();
  }
  void Seconds(float s) { game_.Frames(int(std::lround(s * 60))); }
  void Frame() { game_.Frame(); }
  float Now() const { return engine::Time::time(); }

  // A shot that struck the body receiver on `object` (what the bullet's OnHit does).
  void StrikeBody(engine::GameObject& object) {
    engine::RaycastHit hit;
    hit.collider = object.GetComponent<engine::Collider>();
    hit.point = object.transform().position();
    object.GetComponent<Hit_Body>()->OnHit(hit, *bullet_);
  }
  void StrikeHead(engine::GameObject& object) {
    engine::RaycastHit hit;
    hit.collider = object.GetComponent<engine::Collider>();
    hit.point = object.transform().position();
    object.GetComponent<Hit_Head>()->OnHit(hit, *bullet_);
  }

  testsupport::HeadlessEngine game_;
  engine::Transform* player_ = nullptr;
  AS_Bullet* bullet_ = nullptr;
};

}  // namespace testsupport
