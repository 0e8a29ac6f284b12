// The renderer's proving ground, headless: one of each animal playing the clip it was given (not
// the default its model would pick by itself), the herd grown for the benchmark, and the switches
// a script flips between screenshots.
#include "scenes/ShowcaseScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Statics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "scenes/BuildList.h"
#include "scenes/GameStatics.h"
#include "scenes/ShellCase.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// Opens the Showcase scene in a headless engine and reads the result back from the live objects,
// the cameras and the render settings. The switches are statics shared by the whole process, so
// they are registered and reset before each test and reset again after it. A switch that shapes
// the loading scene, such as the herd's size, is set before Open. The others are set on the open
// scene and show after one more frame.
class ShowcaseSceneTest : public ::testing::Test {
 protected:
  // Empty until Open, so a test can set switches before there is an engine. Using it earlier is
  // undefined.
  std::optional<testsupport::HeadlessEngine> h;

  void SetUp() override {
    scenes::RegisterGameStatics();  // so a script's `set` finds the switches before the scene loads
    scenes::Showcase::ResetStatics();
  }
  void TearDown() override {
    // The engine goes first, so no scene is still running when the switches change back. Harmless
    // for a test that never called Open.
    h.reset();
    scenes::Showcase::ResetStatics();
  }
  testsupport::HeadlessEngine& Open() {
    h.emplace();
    scenes::InstallGame(h->engine());
    h->engine().LoadSceneNow("Showcase");
    // A few frames run before any test looks, so the checks see a scene that is already playing.
    h->Frames(3);
    return *h;
  }
  std::vector<Animation*> Herd() {
    std::vector<Animation*> herd;
    // The rifle is left out by name, so an Animation of its own never counts as an animal.
    for (Animation* a : h->engine().FindObjectsOfType<Animation>())
      if (a->gameObject().name() != "Rifle") herd.push_back(a);
    return herd;
  }
};

TEST_F(ShowcaseSceneTest, OneOfEachAnimalPlaysItsOwnClip) {
  Open();
  const std::pair<const char*, const char*> expected[] = {{"stag", "walk"},  {"rabbit", "run"},    {"wolf", "howl"},
                                                          {"boar", "idle1"}, {"eagle", "flyNormal"}, {"duck", "fly"},
                                                          {"bear", "idle4Legs"}, {"lion", "walk"}};
  EXPECT_EQ(Herd().size(), 8u);
  for (auto [name, clip] : expected) {
    GameObject* animal = GameObject::Find(name);
    // ASSERT rather than EXPECT: a missing animal ends the test here instead of crashing on the
    // null pointer below.
    ASSERT_NE(animal, nullptr) << name;
    Animation* anim = animal->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr) << name;
    EXPECT_TRUE(anim->IsPlaying(clip)) << name << " plays " << clip << " after its first frames";
    ASSERT_NE(animal->transform().Find("Body"), nullptr) << name;
  }
  ASSERT_NE(GameObject::Find("Rifle"), nullptr);
  EXPECT_NE(Terrain::activeTerrain(), nullptr);
  EXPECT_NE(RenderSettings::current().skybox, nullptr);
}

TEST_F(ShowcaseSceneTest, TheHerdGrowsInRowsOfEverySpecies) {
  // Five of each of the eight species, 5 * 8 = 40, hence the stag5 and lion5 looked for below.
  ASSERT_TRUE(Statics::Set("Showcase.animals", 40));
  Open();
  std::vector<Animation*> herd = Herd();
  EXPECT_EQ(herd.size(), 40u);
  std::set<std::string> names;
  // The set drops duplicates, so 40 names from 40 animals means that no two share one.
  for (Animation* a : herd) names.insert(a->gameObject().name());
  EXPECT_EQ(names.size(), 40u) << "every animal has a name of its own";
  EXPECT_TRUE(names.count("stag5") && names.count("lion5"));
}

TEST_F(ShowcaseSceneTest, SwitchesTakeEffectOnTheNextFrame) {
  Open();
  Camera* view = Camera::main();
  ASSERT_NE(view, nullptr);
  // Disabled effects are found as well, so these pointers serve for the checks both before and
  // after the switch.
  std::vector<ImageEffect*> goggles = h->engine().FindObjectsOfType<ImageEffect>();
  ASSERT_EQ(goggles.size(), 2u) << "on the view and on the rifle camera";
  EXPECT_TRUE(RenderSettings::current().fog);
  for (ImageEffect* e : goggles) {
    EXPECT_FALSE(e->enabled());
    EXPECT_EQ(e->shaderName, "Image Effects/Night Vision");
  }

  Statics::Set("Showcase.fog", false);
  Statics::Set("Showcase.nightVision", true);
  h->Frame();
  EXPECT_FALSE(RenderSettings::current().fog);
  for (ImageEffect* e : goggles) EXPECT_TRUE(e->enabled());

  // Night: the night sky with stars, the hunts' night ambient light, no sun.
  const MaterialPtr daySky = RenderSettings::current().skybox;
  // The day sky's pointer is kept above, because switching back must restore that same material
  // and not merely a similar one.
  Statics::Set("Showcase.night", true);
  h->Frame();
  ASSERT_NE(RenderSettings::current().skybox, nullptr);
  EXPECT_NE(RenderSettings::current().skybox, daySky);
  EXPECT_GT(RenderSettings::current().skybox->GetFloat("_Stars"), 0);
  EXPECT_NEAR(RenderSettings::current().ambientLight.g, 0.073f, 1e-6f);
  ASSERT_NE(GameObject::Find("mainlight"), nullptr);
  EXPECT_FALSE(GameObject::Find("mainlight")->GetComponent<Light>()->enabled());
  Statics::Set("Showcase.night", false);
  h->Frame();
  EXPECT_EQ(RenderSettings::current().skybox, daySky);
  EXPECT_TRUE(GameObject::Find("mainlight")->GetComponent<Light>()->enabled());

  Statics::Set("Showcase.viewCamera", false);
  h->Frame();
  EXPECT_FALSE(view->enabled());
  // A disabled camera drops out of this list, which leaves one entry.
  std::vector<Camera*> drawing = Camera::allCameras();
  ASSERT_EQ(drawing.size(), 1u);
  EXPECT_EQ(drawing.front()->clearFlags, CameraClearFlags::Depth) << "only the rifle camera is left";
  // No frame of its own: the first one in the loop below applies it.
  Statics::Set("Showcase.viewCamera", true);

  // A close look at each species: the animal's body in the middle of the picture, near by.
  const char* species[] = {"rabbit", "duck", "eagle", "wolf", "stag", "bear", "lion", "boar"};
  // The switch counts from 1 and the array from 0: focus 1 is the rabbit, focus 8 the boar.
  for (int k = 1; k <= 8; ++k) {
    Statics::Set("Showcase.focus", k);
    h->Frame();
    const Vector3 body = GameObject::Find(species[k - 1])->transform().Find("Body")->position();
    const Vector3 onScreen = view->WorldToScreenPoint(body);
    // (512, 384) is the middle of the default 1024 x 768 screen, so x may lie from 472 to 552 and
    // y from 344 to 424.
    EXPECT_NEAR(onScreen.x, 512, 40) << species[k - 1];
    EXPECT_NEAR(onScreen.y, 384, 40) << species[k - 1];
    EXPECT_LT(onScreen.z, 7) << species[k - 1];
  }
}

TEST_F(ShowcaseSceneTest, ResetGivesTheStartingSwitches) {
  // No scene is opened here: registration in SetUp alone must make the names known.
  for (const char* name : {"Showcase.fog", "Showcase.night", "Showcase.nightVision", "Showcase.viewCamera", "Showcase.animals",
                           "Showcase.closeUp", "Showcase.focus"})
    EXPECT_NE(Statics::Find(name), nullptr) << name;
  Statics::Set("Showcase.fog", false);
  Statics::Set("Showcase.animals", 3);
  scenes::Showcase::ResetStatics();
  EXPECT_TRUE(scenes::Showcase::fog);
  EXPECT_EQ(scenes::Showcase::animals, 8);
}

// The pond stops a bullet at its surface, but a spent case thrown in lies on the ground under it.
TEST_F(ShowcaseSceneTest, ThePondStopsRaysAndLetsACaseSinkToTheGround) {
  Open();
  const Vector3 pond = GameObject::Find("Water")->transform().position();
  RaycastHit hit;
  // Cast from 5 above the pond, half a unit off its centre on both ground axes. The case below
  // falls along the same line.
  ASSERT_TRUE(Physics::Raycast(pond + Vector3{0.5f, 5, 0.5f}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "WaterSurface");
  ASSERT_NE(hit.collider->material, nullptr);
  EXPECT_EQ(hit.collider->material->name, "Water");
  EXPECT_NEAR(hit.point.y, pond.y, 1e-3f);

  GameObject& shell = Instantiate(scenes::ShellCasePrefab(), pond + Vector3{0.5f, 2, 0.5f}, Quaternion::identity());
  // At 1/60 s a frame this is 2.5 s, time to fall, sink and settle.
  h->Frames(150);
  const Vector3 lying = shell.transform().position();
  // The ground is sampled where the case came to rest, since it may have drifted. The 0.03 leaves
  // room for its own thickness.
  EXPECT_LT(lying.y, Terrain::activeTerrain()->SampleHeight(lying) + 0.03f);
}

}  // namespace
