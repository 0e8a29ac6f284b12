// The career ladder: 25 missions as buttons on a map, each opening a details page with its
// mission, target, reward and time; every mission after the first is bought once with coins, and
// Play writes the mission's career group and the hunt's statics and loads its hunt scene.
// Hooks: Start, OnGUI.
#pragma once

#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

class SelectLevelScript : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene.
  const engine::AudioClip* btnaudio = nullptr;
  const engine::GuiStyle* closestyle = nullptr;
  const engine::GuiStyle* menustyle = nullptr;
  const engine::GuiStyle* inappstyle = nullptr;
  const engine::GuiStyle* warningstyle = nullptr;
  const engine::GuiStyle* Labelstyle = nullptr;
  const engine::GuiStyle* playstyle = nullptr;
  const engine::GuiStyle* buytyle = nullptr;
  const engine::GuiStyle* headlinestyle = nullptr;
  const engine::GuiStyle* coinstyle = nullptr;
  const engine::GuiStyle* rewardstyle = nullptr;
  std::array<const engine::GuiStyle*, 30> levelstyle{};  // levelstyle1 ... levelstyle30; 26 on are never drawn

  int completedlevels = 0;
  int levelchoose = 0;
  bool leveldes = false;
  bool buypopup = false;
  int coin = 0;
  bool coinbox = false;

  std::vector<int> LevelTime;  // seconds per level, entry N - 1 for level N; the scene gives 25
  const engine::Texture* map1 = nullptr;
  const engine::Texture* map2 = nullptr;
  const engine::Texture* map3 = nullptr;
  const engine::Texture* map4 = nullptr;
  const engine::Texture* lvldestex = nullptr;
  const engine::Texture* warningpopup = nullptr;
  const engine::Texture* warning = nullptr;
  const engine::Texture* success = nullptr;
  const engine::Texture* inappbox = nullptr;
  const engine::GuiStyle* get400coins = nullptr;
  const engine::GuiStyle* get800coins = nullptr;
  const engine::GuiStyle* get1200coins = nullptr;

  void Start() override;
  void OnGUI() override;

  void RequestBanner() {}
  engine::Routine waitformenusound();
  engine::Routine waitforsuccess();

 private:
  void DrawMapPage(float W);
  void DrawDetailsPage(float W, float H);
  void DrawCashNotice(float W, float H);
  void DrawUnlockNotice(float W, float H);
  void Buy(int level, int price);
  void Play(int level);
  int TimeOf(int level);

  bool warnedLevelTime_ = false;
};
