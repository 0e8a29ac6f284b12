// A headless game with the HUD's scenes: every hunt scene name of the build list, each built by
// AddLevelHud alone, and empty stand-ins for the menus the HUD leaves to. The advertisement
// manager is there but never fills, and counts every interstitial the HUD asks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsTestSupport.h"
#include "level/PlayerHealth.h"
#include "level/AS_ActionCamera.h"
#include "level/CareerProgress.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "menus/MenuScript.h"
#include "platform/render/DrawList.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Time.h"
#include "scenes/GameStatics.h"
#include "scenes/LevelHud.h"
#include "support/BuildAssets.h"

namespace testsupport {

inline void ResetLevelStatics() { scenes::ResetGameStatics(); }

class HudFixture : public ::testing::Test {
 protected:
  static constexpr float kW = 1024, kH = 728;

  void SetUp() override {
    ResetLevelStatics();
    ads_ = std::make_unique<AdsEngine>();
    // No interstitial ever fills, so no request the HUD makes is ever shown.
    ads_->net().FailNextLoad("no fill");
    manager_ = &ads_->CreateManager();
    auto hunt = [] { scenes::AddLevelHud(); };
    auto empty = [] {};
    ads_->eng().Scenes({{"Newmenu", empty},
                        {"Level1", hunt},
                        {"Level2", hunt},
                        {"Level3", hunt},
                        {"Level4", hunt},
                        {"Level5", hunt},
                        {"Level6", hunt},
                        {"Level8", hunt},
                        {"Level9", hunt},
                        {"LevelSelection", empty},
                        {"GunSelection", empty},
                        {"Practice", hunt}});
    engine::PrefsStore::SetInt("FX", 1);
    // The selection screens set a target and a time before every hunt: a target of 0 completes
    // at once, and a time never set fails on the first live frame.
    DragonCounter::totalanimals = 3;
    GUI_Controller::time_Limit = 60;  // 70 s
  }
  void TearDown() override {
    ads_.reset();
    ResetLevelStatics();
  }

  engine::Engine& E() { return ads_->eng().engine(); }
  void Load(std::string_view scene) {
    E().LoadSceneNow(scene);
    Frame();
  }
  void Frame() { ads_->eng().Frame(); }
  void Frames(int n) { ads_->eng().Frames(n); }
  void Seconds(double s) { ads_->eng().Frames(int(s * 60.0 + 0.5)); }

  GUI_Controller& Hud() {
    auto* hud = E().FindObjectOfType<GUI_Controller>();
    EXPECT_NE(hud, nullptr);
    return *hud;
  }

  // A tap in the HUD's virtual frame, at the screen's pixels (1024 x 768 stretches 728 to 768).
  void TapHud(float x, float y) {
    const engine::ScreenSize s = E().screenSize();
    ads_->eng().Tap(x * float(s.width) / kW, y * float(s.height) / kH);
  }
  void TapCentre(const engine::Rect& r) { TapHud(r.x + r.width / 2, r.y + r.height / 2); }

  // Starts the hunt from the briefing and lets overmethod run.
  void StartHunt() {
    TapCentre(kStart);
    Seconds(0.6);
    ASSERT_FALSE(Hud().start);
  }

  const engine::DrawList& Drawn() { return E().guiDrawList(); }
  const engine::DrawCommand* Find(std::string_view name, std::string_view text = {}) {
    for (const auto& c : Drawn())
      if (c.name == name && (text.empty() || c.text == text)) return &c;
    return nullptr;
  }
  bool HasText(std::string_view text) {
    for (const auto& c : Drawn())
      if (c.text == text) return true;
    return false;
  }
  // The rectangle as the GUI draws it on this 1024 x 768 screen.
  static engine::Rect OnScreen(const engine::Rect& r) {
    const float sy = 768.0f / kH;
    return {r.x, r.y * sy, r.width, r.height * sy};
  }
  std::size_t AdRequests() { return std::size_t(manager_->interstitialAsks()); }

  // The HUD's buttons.
  static constexpr engine::Rect kStart{100, kH - 180, 242, 74};
  static constexpr engine::Rect kPause{kW - 120, 15, 108, 96};
  static constexpr engine::Rect kLeftButton{40, kH - 97, 200, 80};       // resume, next, failure's retry
  static constexpr engine::Rect kMiddleButton{kW / 2 - 100, kH - 97, 200, 80};  // retry on pause and success
  static constexpr engine::Rect kHome{kW - 240, kH - 97, 200, 80};
  static constexpr engine::Rect kUpgrade{kW / 2 + 190, kH / 2 - 20, 300, 150};

  // The HUD's pictures from the build's files: these tests need their sizes and styles only.
  BuildAssets assets_;
  std::unique_ptr<AdsEngine> ads_;
  GoogleMobileAdsDemoScript* manager_ = nullptr;  // survives every scene load
};

}  // namespace testsupport
