/*
 * Exercises the simulated ad network: loading, showing, closing, rewards, banners and the limits
 * on what may be shown. Each ad's handlers append a short word to one shared list, and the tests
 * compare that list with the state the network reports. State such as the ad on screen changes
 * inside the call, while the matching event is heard only when a later frame reaches its event
 * stage. Tests therefore load, run enough frames for the load to fill, show, run a frame, close,
 * and run another frame.
 */
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdReward;

// One headless engine whose network records every event it delivers.
class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetwork& net() { return AdNetwork::current(); }

  // The returned pointer is the test's hold on the ad, so it must be kept for as long as events
  // are wanted. The recorded words don't say which ad they came from.
  std::shared_ptr<engine::InterstitialAd> Interstitial(const std::string& unit = "unit-i") {
    auto ad = net().CreateInterstitial(unit);
    ad->OnAdLoaded += [this] { events.push_back("loaded"); };
    ad->OnAdFailedToLoad += [this](const std::string& m) { events.push_back("failed:" + m); };
    ad->OnAdOpening += [this] { events.push_back("opened"); };
    ad->OnAdClosed += [this] { events.push_back("closed"); };
    return ad;
  }
  // The network hands out its one rewarded video by reference and += adds handlers, so call this
  // once per test or each event is recorded twice.
  engine::RewardBasedVideoAd& Rewarded() {
    auto& v = net().rewardBasedVideo();
    v.OnAdLoaded += [this] { events.push_back("loaded"); };
    v.OnAdFailedToLoad += [this](const std::string& m) { events.push_back("failed:" + m); };
    v.OnAdOpening += [this] { events.push_back("opened"); };
    v.OnAdRewarded += [this](const AdReward& r) { events.push_back("rewarded:" + r.type); };
    v.OnAdClosed += [this] { events.push_back("closed"); };
    return v;
  }
  // Enough frames for any load to fill.
  void Settle() { eng.Frames(int(net().settings().loadSeconds * 60) + 2); }
  // Rounds down and adds one frame so that the time has surely passed: one second is 61 frames,
  // and 1.2 seconds are 73.
  void Seconds(double s) { eng.Frames(int(s * 60) + 1); }

  testsupport::HeadlessEngine eng;
  std::vector<std::string> events;
};

TEST_F(AdNetworkTest, LoadsFillAfterAMomentAndEventsArriveAtTheEventStage) {
  auto ad = Interstitial();
  ad->LoadAd({});
  EXPECT_FALSE(ad->IsLoaded());
  eng.Frame();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(events.empty());
  Settle();
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});

  // Opening and closing are heard at the next event stage, never inside the call.
  EXPECT_TRUE(ad->Show());
  // Showing uses up the load; the ad has to be loaded again before another show.
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(events.size(), 1u);
  ASSERT_TRUE(net().adOnScreen());
  EXPECT_EQ(net().adOnScreen()->kind, AdKind::Interstitial);
  EXPECT_EQ(net().adOnScreen()->adUnitId, "unit-i");
  eng.Frame();
  EXPECT_EQ(events.back(), "opened");
  EXPECT_TRUE(net().CloseShownAd());
  // The ad has left the screen already, though "closed" isn't heard until the next frame.
  EXPECT_FALSE(net().adOnScreen());
  EXPECT_EQ(events.back(), "opened");
  eng.Frame();
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(net().interstitialShows(), 1);
  EXPECT_FALSE(net().CloseShownAd());
}

TEST_F(AdNetworkTest, LoadsFillWhileTheGameIsPaused) {
  // Loading must not depend on scaled game time, which stands still here.
  eng->setTimeScale(0);
  auto ad = Interstitial();
  ad->LoadAd({});
  Settle();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, AFailedFillHitsOnlyTheNextLoad) {
  auto ad = Interstitial();
  net().FailNextLoad("No fill");
  ad->LoadAd({});
  Settle();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"failed:No fill"});
  // The failure was used up by the first load, so this one fills without any reset.
  ad->LoadAd({});
  Settle();
  EXPECT_TRUE(ad->IsLoaded());

  auto unnamed = Interstitial("");
  unnamed->LoadAd({});
  Settle();
  EXPECT_FALSE(unnamed->IsLoaded());
  EXPECT_EQ(events.back(), "failed:No ad unit id");
}

TEST_F(AdNetworkTest, ANewerLoadSupersedesOneInProgress) {
  auto ad = Interstitial();
  net().FailNextLoad("No fill");
  ad->LoadAd({});
  // One frame is too short for a fill, so the first load is still under way when the second
  // replaces it. The pending failure goes with the first load, and only the second is heard.
  eng.Frame();
  ad->LoadAd({});
  Settle();
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdNetworkTest, FrequencyCapHoldsInterstitialsBackAfterAClose) {
  // Longer than a load takes, so the ad below is loaded again while the cap still holds.
  net().settings().interstitialCapSeconds = 3;
  auto ad = Interstitial();
  ad->LoadAd({});
  Settle();
  ASSERT_TRUE(ad->Show());
  eng.Frame();
  net().CloseShownAd();
  ad->LoadAd({});
  Settle();
  ASSERT_TRUE(ad->IsLoaded());
  engine::Log::Clear();
  // Thirty refusals spread over half a second, well inside the cap of three seconds.
  for (int i = 0; i < 30; ++i) {
    EXPECT_FALSE(ad->Show());
    eng.Frame();
  }
  // Still loaded for later, and said once rather than on every refusal.
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(engine::Log::Count("frequency cap"), 1u);
  Seconds(3);
  EXPECT_TRUE(ad->Show());
  // Refused calls don't count as shows: only the first and the last one do.
  EXPECT_EQ(net().interstitialShows(), 2);
}

TEST_F(AdNetworkTest, OnlyOneAdIsOnScreen) {
  auto first = Interstitial("a");
  auto second = Interstitial("b");
  auto& video = Rewarded();
  first->LoadAd({});
  second->LoadAd({});
  video.LoadAd({}, "r");
  Settle();
  ASSERT_TRUE(first->Show());
  EXPECT_FALSE(second->Show());
  EXPECT_FALSE(video.Show());
  // A refusal doesn't use up the load, so both can still be shown later.
  EXPECT_TRUE(second->IsLoaded());
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(net().adOnScreen()->adUnitId, "a");
}

TEST_F(AdNetworkTest, RewardedVideoCountsDownThenPaysOutOnce) {
  net().settings().rewardedCountdownSeconds = 2;
  auto& video = Rewarded();
  video.LoadAd({}, "unit-r");
  Settle();
  ASSERT_TRUE(video.Show());
  eng.Frame();
  auto shown = net().adOnScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, AdKind::Rewarded);
  EXPECT_EQ(shown->adUnitId, "unit-r");
  EXPECT_FALSE(shown->closeOffered);
  EXPECT_GT(shown->secondsLeft, 1.5f);
  // After this second about one of the two is left, under the 1.5 checked here and too early for
  // the reward.
  Seconds(1);
  EXPECT_LT(net().adOnScreen()->secondsLeft, 1.5f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded:coins"), 0);
  // Together with the frames before, about 2.25 s have passed, so the countdown of 2 s has ended
  // and paid out by itself.
  Seconds(1.2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded:coins"), 1);
  EXPECT_TRUE(net().adOnScreen()->rewardEarned);
  EXPECT_TRUE(net().adOnScreen()->closeOffered);
  // The reward is already earned, so asking for it again is refused and the count below stays at
  // 1.
  EXPECT_FALSE(net().PayOutShownAd());
  net().CloseShownAd();
  eng.Frame();
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded:coins"), 1);
  EXPECT_EQ(net().rewardedShows(), 1);
}

TEST_F(AdNetworkTest, RewardedVideoClosedEarlyPaysNothing) {
  auto& video = Rewarded();
  video.LoadAd({}, "unit-r");
  Settle();
  ASSERT_TRUE(video.Show());
  eng.Frame();
  EXPECT_TRUE(net().CloseShownAd());
  // Waits longer than the whole countdown, to show that it doesn't run on after the close.
  Seconds(net().settings().rewardedCountdownSeconds + 1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_FALSE(net().PayOutShownAd());
}

TEST_F(AdNetworkTest, DestroyedOrDroppedInterstitialsHearNothingMore) {
  auto destroyed = Interstitial("gone");
  destroyed->LoadAd({});
  // Destroyed while its load is still under way, so the fill must neither mark it loaded nor raise
  // an event.
  destroyed->Destroy();
  Settle();
  EXPECT_FALSE(destroyed->IsLoaded());
  EXPECT_FALSE(destroyed->Show());

  {
    // The inner block lets go of the ad with its load pending. The empty list after Settle covers
    // this ad and the destroyed one together.
    auto dropped = Interstitial("dropped");
    dropped->LoadAd({});
  }
  Settle();
  EXPECT_TRUE(events.empty());

  // An ad on screen stays alive until it is closed, even when its owner lets go of it.
  auto shown = Interstitial("shown");
  shown->LoadAd({});
  Settle();
  ASSERT_TRUE(shown->Show());
  shown.reset();
  eng.Frame();
  net().CloseShownAd();
  eng.Frame();
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdNetworkTest, BannersShowOnceLoadedUntilHiddenOrDestroyed) {
  auto banner = net().CreateBanner("unit-b", engine::AdSize::SmartBanner, engine::AdPosition::Top);
  // Unlike an interstitial, a banner needs no Show call for its first appearance; filling the load
  // is enough.
  banner->LoadAd({});
  EXPECT_TRUE(net().visibleBanners().empty());
  Settle();
  ASSERT_EQ(net().visibleBanners().size(), 1u);
  EXPECT_EQ(net().visibleBanners()[0]->position(), engine::AdPosition::Top);
  banner->Hide();
  EXPECT_TRUE(net().visibleBanners().empty());
  // Brings the hidden banner back at once, without a new load.
  banner->Show();
  EXPECT_EQ(net().visibleBanners().size(), 1u);
  banner->Destroy();
  EXPECT_TRUE(net().visibleBanners().empty());
}

TEST_F(AdNetworkTest, SdkRemembersItsApplicationId) {
  // Before Initialize there is no id at all, which is what the test checks first.
  EXPECT_FALSE(net().initializedAppId());
  net().Initialize("app-1");
  EXPECT_EQ(net().initializedAppId(), "app-1");
}

}  // namespace
