// Birds: the course and the tag wander in flight, the fall of a struck bird under gravity to its
// landing clip, and the two moments its kill is counted (the hit, or the landing).
#include "animals/AnimalFixture.h"
#include "animals/DuckFly.h"
#include "animals/Duck_Controller.h"
#include "animals/Duck_ControllerNew.h"
#include "animals/Eagle_Controller.h"
#include "animals/Eagle_controllerNew.h"
#include "animals/MenuDuck.h"
#include "content/AnimalClips.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/LevelGround.h"

namespace {

using namespace engine;
using content::Species;

std::shared_ptr<const AnimationClip> FallingClip(Species s) {
  for (const auto& c : content::ClipsFor(s))
    if (c->name == "falling") return c;
  return nullptr;
}

class Birds : public testsupport::AnimalFixture {
 protected:
  template <class T>
  T& CourseBird(Species s, Vector3 at) {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(s, "bird", at, 0);
    auto& b = a.root->AddComponent<T>();
    b.myTransform = &a.root->transform();
    b.myobject = a.root;
    b.fall.falltogroud = FallingClip(s);
    b.starttarget = Point("c1", at + Vector3{0, 0, 20});
    b.target2 = Point("c2", at + Vector3{20, 5, 20});
    b.target3 = Point("c3", at + Vector3{20, 0, 0});
    b.target4 = Point("c4", at + Vector3{0, -3, -10});
    b.moveSpeed = 8;
    return b;
  }
  template <class T>
  T& WanderBird(Species s, Vector3 at) {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(s, "bird", at, 0);
    auto& b = a.root->AddComponent<T>();
    b.Myself = &a.root->transform();
    b.myobject = a.root;
    b.fall.falltogroud = FallingClip(s);
    b.Speed = 6;
    Point("p", at + Vector3{15, 20, 0}, "target1");
    Point("p", at + Vector3{15, -5, 15}, "target2");
    Point("p", at + Vector3{0, 0, 15}, "target3");
    return b;
  }
};

struct FallCase {
  const char* name;
  bool course;          // new-style course bird (counted at the hit) or tag wanderer (at the landing)
  Species species;
  const char* landing;
};

TEST_F(Birds, StruckBirdFallsLandsAndIsCountedAtItsMoment) {
  const FallCase cases[] = {
      {"Duck_ControllerNew", true, Species::Duck, "FallingToHitTheFloor"},
      {"Eagle_controllerNew", true, Species::Eagle, "hitTheGround"},
      {"Duck_Controller", false, Species::Duck, "FallingToHitTheFloor"},
      {"Eagle_Controller", false, Species::Eagle, "hitTheGround"},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetAnimalStatics();
    Transform* bird = nullptr;
    bool* fallen = nullptr;
    const std::string name = c.name;
    Ground([&] {
      const Vector3 at{0, 25, 0};
      if (name == "Duck_ControllerNew") fallen = &CourseBird<Duck_ControllerNew>(c.species, at).fall.fallen;
      if (name == "Eagle_controllerNew") fallen = &CourseBird<Eagle_controllerNew>(c.species, at).fall.fallen;
      if (name == "Duck_Controller") fallen = &WanderBird<Duck_Controller>(c.species, at).fall.fallen;
      if (name == "Eagle_Controller") fallen = &WanderBird<Eagle_Controller>(c.species, at).fall.fallen;
      bird = &FindObjectOfType<Hit_Body>()->transform();
    });
    Seconds(1.5f);
    const Vector3 flown = bird->position();
    EXPECT_GT(Vector3::Distance(flown, {0, 25, 0}), 5) << "it flies";
    StrikeBody(bird->gameObject());
    Frame();
    EXPECT_EQ(DragonCounter::killedanimals, c.course ? 1 : 0);
    EXPECT_EQ(ClipOf(bird), "falling");
    ASSERT_NE(bird->gameObject().GetComponent<Rigidbody>(), nullptr) << "gravity takes it";
    ASSERT_TRUE(RunUntil([&] { return *fallen; }, 6));
    EXPECT_LT(bird->position().y, 0.35f) << "down on the ground";
    EXPECT_EQ(DragonCounter::killedanimals, 1);
    EXPECT_TRUE(bird->gameObject().GetComponent<Rigidbody>()->isKinematic()) << "frozen where it fell";
    Seconds(1.5f);
    EXPECT_EQ(ClipOf(bird), c.landing);
    EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted once";
    EXPECT_EQ(bird->gameObject().tag(), "deadbody");
  }
}

// Struck over a lake, a bird falls through the water's surface and comes to rest on the bed.
TEST_F(Birds, StruckBirdOverWaterSinksToTheBed) {
  Duck_ControllerNew* duck = nullptr;
  Ground([&] {
    // Deep water, its surface close under the bird: a probe that stops there cannot miss it.
    auto& surface = scenes::CreateWaterSurface({0, 16, 0}).AddComponent<BoxCollider>();
    surface.setCenter({0, -0.15f, 0});
    surface.setSize({300, 0.3f, 300});
    duck = &CourseBird<Duck_ControllerNew>(Species::Duck, {0, 25, 0});
  });
  Seconds(1.5f);
  StrikeBody(duck->gameObject());
  ASSERT_TRUE(RunUntil([&] { return duck->fall.fallen; }, 6));
  EXPECT_LT(FindObjectOfType<Hit_Body>()->transform().position().y, 0.35f) << "on the bed, under the water";
  Physics::SetRaysOnly(animals::kWaterSurfaceLayer, false);
}

TEST_F(Birds, OldStyleDuckOverTheEdgeOfTheWorldIsNeverCounted) {
  Duck_Controller* duck = nullptr;
  Ground([&] { duck = &WanderBird<Duck_Controller>(Species::Duck, {400, 30, 400}); });
  Seconds(0.5f);
  StrikeBody(duck->gameObject());
  Seconds(3);
  EXPECT_FALSE(duck->fall.grounded);
  EXPECT_EQ(DragonCounter::killedanimals, 0);
}

TEST_F(Birds, BirdWhoseAnimationNeverPlaysTheFallClipHangsInTheAir) {
  Duck_ControllerNew* duck = nullptr;
  Ground([&] {
    duck = &CourseBird<Duck_ControllerNew>(Species::Duck, {0, 20, 0});
    duck->fall.falltogroud = nullptr;
  });
  Seconds(0.5f);
  StrikeBody(duck->gameObject());
  Frame();
  const float y = duck->transform().position().y;
  Seconds(2);
  EXPECT_FLOAT_EQ(duck->transform().position().y, y);
  EXPECT_EQ(ClipOf(&duck->transform()), "falling");
  EXPECT_EQ(DragonCounter::killedanimals, 1);
}

TEST_F(Birds, DuckFlyWaitsForItsTriggerAndMenuDuckCirclesAtItsHeight) {
  DuckFly* fly = nullptr;
  MenuDuck* menu = nullptr;
  Ground([&] {
    GameObject& d = GameObject::Create("duckfly");
    d.transform().setPosition({0, 10, 0});
    fly = &d.AddComponent<DuckFly>();
    fly->one = Point("1", {0, 10, 20});
    fly->two = Point("2", {20, 12, 20});
    fly->three = Point("3", {20, 10, 0});
    fly->four = Point("4", {0, 8, -5});
    GameObject& m = GameObject::Create("menuduck");
    m.transform().setPosition({0, 15, 0});
    menu = &m.AddComponent<MenuDuck>();
    menu->point1 = Point("m1", {10, 0, 0});
    menu->point2 = Point("m2", {10, 40, 10});
    menu->point3 = Point("m3", {0, 0, 10});
  });
  Seconds(2);
  EXPECT_EQ(fly->transform().position(), Vector3(0, 10, 0)) << "no trigger, no flight";
  DuckFly::fire = true;
  Seconds(0.9f);
  EXPECT_EQ(fly->transform().position(), Vector3(0, 10, 0));
  Seconds(0.3f);
  EXPECT_TRUE(fly->flystate);
  EXPECT_NE(fly->transform().position(), Vector3(0, 10, 0));
  // The menu duck keeps its height and has gone round its points.
  std::vector<int> paths;
  for (int i = 0; i < 60 * 20; ++i) {
    Frame();
    EXPECT_FLOAT_EQ(menu->transform().position().y, 15);
    if (paths.empty() || paths.back() != menu->path) paths.push_back(menu->path);
  }
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(std::vector<int>(paths.begin(), paths.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
