// The hunt scenes as built: every stand leaves the sky open above the hunter's eye, so the whole
// pitch range and the recoil's kick see sky; and a ground without a stand still takes the player.
#include "scenes/LevelScenes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/BuildList.h"
#include "scenes/GameStatics.h"
#include "scenes/PlayerRig.h"
#include "support/BuildAssets.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class LevelScenesTest : public ::testing::Test {
 protected:
  void SetUp() override { scenes::RegisterGameStatics(); }
  // The scenes' pictures from the build's files: these tests look at the ground, not at the art.
  testsupport::BuildAssets assets;
  std::optional<testsupport::HeadlessEngine> h;
};

TEST_F(LevelScenesTest, NoStandRisesToTheHuntersEye) {
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    SCOPED_TRACE(place.scene);
    h.emplace();
    scenes::InstallGame(h->engine());
    h->engine().LoadSceneNow(place.scene);
    h->Frames(2);
    int stands = 0;
    for (const scenes::StandSpot& spot : place.stands) ASSERT_NE(GameObject::Find(spot.name), nullptr) << spot.name;
    for (const auto& object : h->engine().objects()) {
      const std::string& name = object->name();
      if (!name.ends_with("_stand")) continue;
      ++stands;
      const GameObject* point = GameObject::Find(name.substr(0, name.size() - 6));
      ASSERT_NE(point, nullptr) << name;
      const auto* model = object->GetComponent<MeshRenderer>();
      ASSERT_TRUE(model && model->mesh) << name;
      // The stand turns about the up axis only, so its top is its foot plus the model's height.
      const float top = object->transform().position().y + model->mesh->boundsMax.y;
      const float eye = point->transform().position().y + scenes::kCameraRestHeight;
      EXPECT_LT(top, eye - 0.25f) << name << ": the hunter would look up into the stand";
    }
    EXPECT_EQ(stands, int(place.stands.size()) + (place.start ? 1 : 0));
    h.reset();
  }
}

TEST_F(LevelScenesTest, AGroundWithoutAStandPutsThePlayerOnItsMiddle) {
  const scenes::LevelPlace bare{.scene = "Bare", .ground = {.seed = 7, .size = 200, .resolution = 33}};
  h.emplace();
  h->Scene([&] { scenes::BuildLevelScene(bare); });
  h->Frames(2);
  const GameObject* player = GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  const Vector3 at = player->transform().position();
  EXPECT_NEAR(at.x, 0, 0.01f);
  EXPECT_NEAR(at.z, 0, 0.01f);
  EXPECT_EQ(Log::Count("SCENE: 'Bare' has no stand"), 1u);
}

}  // namespace
