/*
 * Drives the menu handler by message name, as a menu button would, and checks what each message
 * leaves behind: a log line, a time scale, a scene or a quit request. Scene changes are only
 * requested by a message and take effect in the next frame, so the tests run one frame before they
 * ask for the active scene.
 */
#include "frame/OnMenuNotify.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class OnMenuNotifyTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  GameObject* handler = nullptr;

  void SetUp() override {
    // The two target scenes are empty but must be registered, so that a load by name has somewhere
    // to go.
    h.Scenes({{"Newmenu", [this] { (handler = &GameObject::Create("handler"))->AddComponent<OnMenuNotify>(); }},
              {"Levels", [] {}},
              {"mainmenu", [] {}}});
    h->LoadSceneNow("Newmenu");
    h.Frame();
  }
};

TEST_F(OnMenuNotifyTest, PlayGameRestoresTimeLogsAndLoadsLevels) {
  Time::setTimeScale(0);
  handler->SendMessage("PlayGame");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Log::Contains("PlayGame"));
  h.Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "Levels");
}

TEST_F(OnMenuNotifyTest, DispMenuLogsAndLoadsTheOldMenuName) {
  handler->SendMessage("dispMenu");
  EXPECT_TRUE(Log::Contains("dispMenu"));
  h.Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "mainmenu");
}

TEST_F(OnMenuNotifyTest, ExitGameQuits) {
  handler->SendMessage("ExitGame");
  EXPECT_TRUE(h->quitRequested());
}

TEST_F(OnMenuNotifyTest, TheBackKeyQuitsOnItsFrame) {
  h.Frames(3);
  EXPECT_FALSE(h->quitRequested());
  h.Key(KeyCode::Escape);
  EXPECT_TRUE(h->quitRequested());
}

// Names are matched by exact case: "playgame" is refused though "PlayGame" is known. The sound
// names return true, so they count as handled, yet they leave scene, time scale and quit state
// alone.
TEST_F(OnMenuNotifyTest, TheSoundOperationsDoNothingAndUnknownNamesAreNotAnswered) {
  auto* notify = handler->GetComponent<OnMenuNotify>();
  for (const char* name : {"onMusicClick", "onSoundClick", "playAnimSound"})
    EXPECT_TRUE(notify->OnMessage(name, {})) << name;
  EXPECT_FALSE(notify->OnMessage("playgame", {}));
  h.Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");
  EXPECT_FALSE(h->quitRequested());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
