// The main menu's birds: they fly their loops, at their heights, seen by their own camera only,
// drawn over the menu's backdrop.
#include <gtest/gtest.h>

#include "animals/AnimalMotion.h"
#include "animals/MenuDuck.h"
#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "scenes/MenuBirds.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// Builds only the birds under the scene name "Newmenu", without the rest of the menu, then samples
// the duck frame by frame but the eagle only at the start and the end.
TEST(MenuBirds, FlyTheirLoopsOverTheBackdrop) {
  testsupport::HeadlessEngine game;
  game.Scene(scenes::BuildMenuBirds, "Newmenu");
  GameObject* duck = GameObject::Find("MenuDuck");
  GameObject* flight = GameObject::Find("MenuEagleFlight");
  GameObject* eagle = GameObject::Find("MenuEagle");
  ASSERT_TRUE(duck && flight && eagle);
  Camera* eye = GameObject::Find("BirdsCamera")->GetComponent<Camera>();
  EXPECT_TRUE(eye->drawOverScreens);
  // The mask has the single bit of the duck's layer, so the eagle must share that layer or this
  // camera would miss it.
  EXPECT_EQ(eye->cullingMask, 1u << duck->layer());
  EXPECT_EQ(eagle->layer(), duck->layer());
  game.Frames(30);
  const Vector3 duckAt = duck->transform().position(), eagleAt = eagle->transform().position();
  std::vector<int> paths;
  for (int i = 0; i < 60 * 12; ++i) {
    game.Frame();
    ASSERT_FLOAT_EQ(duck->transform().position().y, 8) << "the duck keeps its height";
    const int path = duck->GetComponent<MenuDuck>()->path;
    // Stores a path number only when it changes: 0, 0, 1, 1, 2 becomes 0, 1, 2. A return to an
    // earlier point counts again.
    if (paths.empty() || paths.back() != path) paths.push_back(path);
  }
  EXPECT_GE(paths.size(), 3u) << "round its three points";
  // Compares two positions, not the distance flown, so a bird back at its starting place after
  // these 12 seconds would fail.
  EXPECT_GT(Vector3::Distance(eagle->transform().position(), eagleAt), 0.5f) << "the eagle rides its loop";
  EXPECT_GT(Vector3::Distance(duck->transform().position(), duckAt), 0.5f);
  EXPECT_EQ(animals::CurrentClip(*duck->GetComponent<Animation>()), "fly");
  EXPECT_EQ(animals::CurrentClip(*eagle->GetComponent<Animation>()), "flyNormal");
}

}  // namespace
