// A headless engine for one menu screen in a small fixture scene: plain styles and textures under
// the names the scenes use, the scenes a screen loads as empty stand-ins, and helpers to press
// rectangles of the 1024 x 768 frame and read the last repaint's draw list.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/CareerProgress.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/DrawList.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/render/Texture.h"
#include "scenes/GameStatics.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetStatics(); }
  void TearDown() override {
    h.reset();
    ResetStatics();
  }
  static void ResetStatics() { scenes::ResetGameStatics(); }

  // A style or texture named as the scene names it; each stays valid for the test.
  const engine::GuiStyle* Style(std::string name) {
    engine::GuiStyle& s = styles_.emplace_back();
    s.name = std::move(name);
    return &s;
  }
  const engine::Texture* Tex(std::string name) { return &textures_.emplace_back(std::move(name), 4, 4); }
  const engine::AudioClip* Clip() { return &clip_; }

  // Opens the screen the builder makes, in a scene followed by stand-ins for the scenes it loads.
  // `before` runs on the fresh store first.
  void Open(std::function<void()> build, std::function<void()> before = {}) {
    h.reset();
    h.emplace(engine::ScreenSize{1024, 768},
              storeFile ? engine::PrefsDatabase::Open(*storeFile) : engine::PrefsDatabase::OpenInMemory());
    if (before) before();
    std::vector<std::pair<std::string, std::function<void()>>> list{{"Screen", std::move(build)}};
    for (const char* name : {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9", "Newmenu",
                             "AnimalSelection", "LevelSelection", "Menu"})
      list.emplace_back(name, [] {});
    h->Scenes(std::move(list));
    h->engine().LoadSceneNow("Screen");
    h->Frame();
  }

  // The middle of a rectangle of the frame (the screen is 1024 x 768: pixels are units).
  void Press(const engine::Rect& r) { h->Tap(r.x + r.width / 2, r.y + r.height / 2); }

  std::vector<engine::DrawCommand> DrawnAll(const std::string& name) {
    std::vector<engine::DrawCommand> found;
    for (const auto& c : h->engine().guiDrawList())
      if (c.name == name) found.push_back(c);
    return found;
  }
  std::optional<engine::DrawCommand> Drawn(const std::string& name) {
    auto all = DrawnAll(name);
    return all.empty() ? std::nullopt : std::optional(all.front());
  }
  bool DrewText(const std::string& text) {
    for (const auto& c : h->engine().guiDrawList())
      if (c.text == text) return true;
    return false;
  }
  const std::string& Scene() { return h->engine().activeSceneName(); }

  std::optional<HeadlessEngine> h;
  // Where the store is kept when a test restarts the game; in memory when unset.
  std::optional<std::filesystem::path> storeFile;

 private:
  std::deque<engine::GuiStyle> styles_;
  std::deque<engine::Texture> textures_;
  engine::AudioClip clip_;
};

}  // namespace testsupport
