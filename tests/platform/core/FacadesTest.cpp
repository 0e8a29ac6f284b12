/*
 * Runs the static facades over the application, preferences, random numbers and time against a
 * headless engine and checks what a caller can observe. A HeadlessEngine is created before any
 * facade that needs a running engine is called, and its arrow operator reaches the engine's own
 * records, such as the opened addresses and the quit request. Random draws are repeatable only
 * after Seed, so the sequence tests seed first and then draw in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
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
  // A row is openable only with http or https in any letter case, something after the slashes and
  // no white space anywhere. "httpsx" shows that the scheme is matched up to its colon and not as
  // a mere prefix.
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
    // The log is emptied before the call so that the count of 1 below belongs to this row alone,
    // while openedUrls keeps growing over the loop and is compared with the number of rows at the
    // end.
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
  // Differs from the stored key only in its lower-case l, so a store that folds case would return
  // 1 here.
  EXPECT_EQ(PrefsStore::GetInt("Ducklevel1"), 0);
  EXPECT_FALSE(PrefsStore::HasKey("Ducklevel1"));
  PrefsStore::SetInt("Earnings", -5);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), -5);
}

TEST(RandomFacade, TheSeedFixesTheSequenceAndRangesHoldTheirBounds) {
  std::vector<float> first, second;
  {
    testsupport::HeadlessEngine h;
    // Seeding comes after the engine is up and directly before the draws, so both runs start from
    // the same generator state.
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
  // With three possible integers, 2000 even draws practically cannot miss 3 or 5, so the two flags
  // prove that both ends are reachable and not merely that no draw falls outside.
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
  // An empty integer range returns its lower bound, although the upper one is normally excluded.
  EXPECT_EQ(Random::Range(4, 4), 4);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(7.5f, 7.5f), 7.5f);
}

// A seed's values stay those the standard distribution draws from the same generator (saved
// hunts and scenario runs replay by seed), over ranges small, negative, empty, reversed and wide.
TEST(RandomFacade, FloatsAreTheStandardDistributionsDrawsOfTheSeed) {
  const std::pair<float, float> ranges[] = {
      {-1, 1},          {0, 1},       {0.1f, 0.34f},     {7.5f, 7.5f},   {0, 0},        {-0.0f, 0},
      {-5, -3},         {1, 0},       {1e-40f, 2e-40f},  {-1e-40f, 0},   {3e7f, 4e7f},  {-1e9f, 1e9f},
      {16777215, 16777216}, {-16777216, -16777215}};
  for (const auto& [lo, hi] : ranges) {
    SCOPED_TRACE(testing::Message() << "range " << lo << " to " << hi);
    testsupport::HeadlessEngine h;
    h->Seed(42);
    std::mt19937 standard(42);
    // Reversed bounds are swapped before the distribution sees them, since it requires a <= b: the
    // row {1, 0} draws from 0 to 1.
    const float a = hi < lo ? hi : lo, b = hi < lo ? lo : hi;
    for (int i = 0; i < 20000; ++i) {
      // The distribution excludes its upper end, so that end is moved one float up to make b
      // itself drawable, and min cuts off a draw that lands above b. At 1e9 adding 1 is lost to
      // rounding, so nextafter leaves b unchanged there.
      const float want = std::min(std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(standard), b);
      const float got = Random::Range(lo, hi);
      // Comparing bits also tells -0.0 from 0.0, which == would accept as equal. A single extra or
      // skipped draw in Range would shift the later values and fail here too.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << "draw " << i;
    }
  }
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
