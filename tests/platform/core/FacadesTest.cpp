#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace engine {
namespace {

TEST(Application, OnlyWebAddressesAreOpenedButEveryRequestIsRecorded) {
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://example.org/game", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Dev?id=1", true},
      {"", false},  // an empty address
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"httpsx://example.org", false},
  };
  testsupport::HeadlessEngine h;
  for (const Case& c : cases) {
    Log::Clear();
    Application::OpenURL(c.url);
    EXPECT_EQ(IsOpenableUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(h->openedUrls().back(), c.url);
    EXPECT_EQ(Log::Count(c.opened ? "open address" : "not opening"), 1u) << c.url;
  }
  EXPECT_EQ(h->openedUrls().size(), cases.size());
}

TEST(Application, QuitAsksTheFrameLoopToStop) {
  testsupport::HeadlessEngine h;
  h.Scene([] {});
  EXPECT_FALSE(h->quitRequested());
  SceneDirector::Quit();
  EXPECT_TRUE(h->quitRequested());
  auto frames = Time::frameCount();
  h.Frames(5);  // a quitting engine runs no further frames
  EXPECT_EQ(Time::frameCount(), frames);
}

TEST(PrefsStoreFacade, KeysAreCaseSensitiveAndAbsentMeansZero) {
  testsupport::HeadlessEngine h;
  EXPECT_EQ(PrefsStore::GetInt("DuckLevel1"), 0);
  EXPECT_FALSE(PrefsStore::HasKey("DuckLevel1"));
  PrefsStore::SetInt("DuckLevel1", 1);
  EXPECT_EQ(PrefsStore::GetInt("DuckLevel1"), 1);
  EXPECT_EQ(PrefsStore::GetInt("Ducklevel1"), 0);
  EXPECT_FALSE(PrefsStore::HasKey("Ducklevel1"));
  PrefsStore::SetInt("Earnings", -5);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), -5);
}

TEST(RandomFacade, TheSeedFixesTheSequenceAndRangesHoldTheirBounds) {
  std::vector<float> first, second;
  {
    testsupport::HeadlessEngine h;
    h->Seed(42);
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.0f, 100.0f));
  }
  {
    testsupport::HeadlessEngine h;
    h->Seed(42);
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0.0f, 100.0f));
  }
  EXPECT_EQ(first, second);

  testsupport::HeadlessEngine h;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(3, 6);  // the upper bound is excluded for integers
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    sawLow |= n == 3;
    sawHigh |= n == 5;
    float f = Random::Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
    float v = Random::value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(4, 4), 4);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(7.5f, 7.5f), 7.5f);
}

TEST(TimeFacade, SettingsReadBack) {
  testsupport::HeadlessEngine h;
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::targetFrameRate(), -1);
  Time::setTargetFrameRate(30);
  EXPECT_EQ(Time::targetFrameRate(), 30);
  Time::setFixedDeltaTime(0);  // a step of nothing would never end the loop
  EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
}

}  // namespace
}  // namespace engine
