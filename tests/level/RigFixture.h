// A headless hunt with the player's rig alone (no land, no HUD): the hunt is live, sounds are on,
// and a finger can rest on the fire element or drag across the screen.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "level/Gun.h"
#include "level/GUI_Controller.h"
#include "platform/store/PrefsStore.h"
#include "platform/gui/ScreenTexture.h"
#include "scenes/PlayerRig.h"
#include "support/HeadlessEngine.h"
#include "level/HudFixture.h"

namespace testsupport {

class RigFixture : public ::testing::Test {
 protected:
  static constexpr engine::ScreenSize kScreen{1024, 768};

  void SetUp() override { ResetLevelStatics(); }
  void TearDown() override {
    h.reset();
    ResetLevelStatics();
  }

  // Builds the rig with "Gun" holding `gunNumber`; the hunt is live from the first frame on.
  void StartHunt(int gunNumber, int fx = 1, engine::ScreenSize screen = kScreen) {
    screen_ = screen;
    h.emplace(screen);
    h->Scenes({{"Rig", [this] { rig = scenes::BuildPlayerRig({0, 1, 0}, 0); }}});
    engine::PrefsStore::SetInt("Gun", gunNumber);
    engine::PrefsStore::SetInt("FX", fx);
    GUI_Controller::gameover = false;
    h->engine().LoadSceneNow("Rig");
    h->Frame();
  }

  Gun& Current() { return *rig.guns->CurrentGun.get(); }
  // The middle of the fire element, in touch pixels (origin bottom left).
  engine::Vector2 FireCentre() const {
    engine::Rect r = rig.controls->btn_GUITexture->ScreenRect(screen_);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void HoldFire(int finger = 0) { h->device().touches().Down(finger, FireCentre()); }
  void ReleaseFire(int finger = 0) { h->device().touches().Up(finger, FireCentre()); }

  std::optional<HeadlessEngine> h;
  scenes::PlayerRig rig;
  engine::ScreenSize screen_ = kScreen;
};

}  // namespace testsupport
