// The smaller controls: a per-button component that forwards touches to the rifles by message
// name, the free look of the right half of the screen, and the display model that spins.
#include <gtest/gtest.h>

#include "level/Buttons.h"
#include "level/GunHanddle.h"
#include "level/MouseLooking.h"
#include "level/Weapon_Rotation.h"
#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/render/Texture.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Vector2;

// A rifle that only counts what it is asked.
struct CountingRifle {
  int shots = 0;
  int zooms = 0;
};

class ButtonsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ButtonsTest, ATouchOnTheElementSendsItsMessageInEveryPhase) {
  const std::string name = GetParam();
  testsupport::HeadlessEngine h{{1024, 768}};
  engine::Texture normal("normal", 1, 1), pressed("pressed", 1, 1);
  Gun* gun = nullptr;
  Buttons* button = nullptr;
  h.Scene([&] {
    engine::GameObject& player = engine::GameObject::Create("Player");
    auto& handler = player.AddComponent<GunHanddle>();
    engine::GameObject& rifle = engine::GameObject::Create("Rifle1", &player.transform());
    gun = &rifle.AddComponent<Gun>();
    handler.Guns.emplace_back(gun);
    handler.CurrentGun = gun;
    auto& element = player.AddComponent<engine::ScreenTexture>();
    element.texture = &normal;
    player.transform().setPosition({0.5f, 0, 0});  // the right half of the screen
    player.transform().setLocalScale({0.5f, 1, 1});
    button = &player.AddComponent<Buttons>();
    button->btn_GUITexture = &element;
    button->btn_Textures = {&normal, &pressed};
    button->btn_Name = name;
  });
  h.Frame();
  ASSERT_EQ(button->action, gun->gameObject().transform().parent()->gameObject().GetComponent<GunHanddle>());

  gun->timefire = -100;  // ready at once
  h.device().touches().Down(0, {800, 300});
  h.Frame();
  EXPECT_EQ(button->btn_GUITexture->texture, &pressed);
  const bool firing = name == "Fire", zooming = name == "Zoom";
  EXPECT_EQ(gun->gunState == Gun::kCoolingDown, firing);
  EXPECT_EQ(gun->Zooming, zooming);
  // Held, the zoom message toggles every frame; the rifle's own pace decides the shots.
  h.Frame();
  EXPECT_FALSE(gun->Zooming);
  h.device().touches().Up(0, {800, 300});
  h.Frame();
  EXPECT_EQ(button->btn_GUITexture->texture, &normal);
}

INSTANTIATE_TEST_SUITE_P(Names, ButtonsTest, ::testing::Values("Fire", "Zoom", "Other"));

TEST(MouseLookingTest, TurnsFromADragOnTheRightHalfWithEqualSensitivities) {
  testsupport::HeadlessEngine h{{1024, 768}};
  MouseLooking* look = nullptr;
  h.Scene([&] {
    look = &engine::GameObject::Create("Watcher").AddComponent<MouseLooking>();
    look->sensitivityX = 30;
    look->sensitivityY = 5;
  });
  h.Frame();
  EXPECT_EQ(look->touch.AreaTouch, engine::Rect(512, 0, 1024, 768));
  // Left half: nothing.
  h.device().touches().Down(0, {100, 300});
  h.Frame();
  h.device().touches().Move(0, {160, 300});
  h.Frame();
  h.device().touches().Up(0, {160, 300});
  h.Frame();
  EXPECT_EQ(look->rotationX, 0);
  // Right half: 20 pixels right and 20 up turn yaw and pitch alike.
  h.device().touches().Down(1, {600, 300});
  h.Frame();
  h.device().touches().Move(1, {620, 320});
  h.Frame();
  EXPECT_FLOAT_EQ(look->sensitivityY, 30);
  EXPECT_GT(look->rotationX, 0);
  EXPECT_FLOAT_EQ(look->rotationY, look->rotationX);
}

TEST(WeaponRotationTest, SpinsAHundredDegreesASecondAboutTheWorldsUp) {
  testsupport::HeadlessEngine h;
  engine::GameObject* model = nullptr;
  h.Scene([&] {
    model = &engine::GameObject::Create("Display");
    model->transform().setRotation(engine::Quaternion::Euler(20, 0, 0));
    model->AddComponent<Weapon_Rotation>();
  });
  h.Frames(30);  // half a second
  const engine::Vector3 e = model->transform().eulerAngles();
  EXPECT_NEAR(e.x, 20, 0.01f);  // the tilt is kept: the turn is about the world's axis
  EXPECT_NEAR(e.y, 50, 0.05f);
}

}  // namespace
