// An animal that wades into a lake stands on its bed: the ground probe looks through the lake's
// strikeable surface (and the water's picture), which still stops a bullet; solid things on the
// ground still carry it.
#include <gtest/gtest.h>

#include "animals/AnimalMotion.h"
#include "level/AS_Bullet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

TEST(Wading, AnAnimalInALakeStandsOnTheBedAndABulletStillStrikesTheWater) {
  testsupport::HeadlessEngine h;
  h.Scene([] {
    GameObject& land = GameObject::Create("Terrain");
    land.transform().setPosition({-50, -2, -50});
    land.AddComponent<Terrain>().SetHeights(2, 100, 100, std::vector<float>(4, 0.0f));
    land.AddComponent<TerrainCollider>();
    // The lake's surface 1.5 m over the bed, as the hunts lay it; a rock beside it.
    GameObject& surface = GameObject::Create("WaterSurface");
    surface.setLayer(animals::kWaterSurfaceLayer);
    auto& strip = surface.AddComponent<BoxCollider>();
    strip.setCenter({0, -0.5f - 0.15f, 0});
    strip.setSize({20, 0.3f, 20});
    GameObject& rock = GameObject::Create("Rock");
    rock.transform().setPosition({30, -1.5f, 0});
    rock.AddComponent<BoxCollider>();
  });
  struct Case {
    const char* where;
    Vector3 from;
    float stands;
  };
  for (const Case& c : {Case{"wading in", {0, -0.5f, 0}, -2}, Case{"deep in", {5, -1.9f, 5}, -2},
                        Case{"on the rock", {30, -1, 0}, -1}, Case{"on the shore", {40, -2, 0}, -2}}) {
    SCOPED_TRACE(c.where);
    GameObject& animal = GameObject::Create("Stag");
    animal.transform().setPosition(c.from);
    ASSERT_TRUE(animals::Ground(animal.transform()));
    EXPECT_NEAR(animal.transform().position().y, c.stands, 1e-3f);
    Destroy(&animal);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 20, AS_Bullet::kRayMask));
  EXPECT_EQ(hit.collider->gameObject().name(), "WaterSurface");
}

}  // namespace
