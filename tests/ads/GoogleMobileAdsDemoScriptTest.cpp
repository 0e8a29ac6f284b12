/*
 * Runs the ad manager in a headless engine against a simulated ad network and checks what it
 * shows, pays, logs and requests again. The fixture starts each of its tests with both full-screen
 * ads loaded; a test then asks for a show, lets a frame pass, and pays out or closes the ad
 * through the automation calls. Effects are read from the stored coins, the log, the network's
 * counters and the manager's ad objects. Simulated time moves only when a test runs frames, so the
 * order of calls and frames matters throughout. The later tests build their own engine, to control
 * the scenes, the server or the constructor arguments.
 */
#include "ads/GoogleMobileAdsDemoScript.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "ads/AdManagerObject.h"
#include "ads/AdsAutomation.h"
#include "ads/AdsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Time.h"
#include "platform/net/WebClient.h"

namespace {

using engine::Log;
using engine::PrefsStore;
using M = GoogleMobileAdsDemoScript;

class AdManager : public ::testing::Test {
 protected:
  // The default configuration address refuses connections, so the manager keeps the scene ids it
  // was created with. Settle then runs enough frames for the first loads to arrive; without it the
  // tests would start with nothing to show.
  void SetUp() override {
    manager = &ads.CreateManager();
    ads.Settle();
    ASSERT_TRUE(manager->interstitial && manager->interstitial->IsLoaded());
    ASSERT_TRUE(M::rewardBasedVideo && M::rewardBasedVideo->IsLoaded());
  }
  // The frame after the request is needed: tests pay out or close the ad on screen, so it must be
  // up before this returns.
  void ShowRewarded() {
    manager->showRewardVideo([this] { ++callbacks; });
    ads.Frames(1);
    ASSERT_TRUE(ads.net().adOnScreen());
    ASSERT_EQ(ads.net().adOnScreen()->kind, engine::AdKind::Rewarded);
  }

  testsupport::AdsEngine ads;
  M* manager = nullptr;
  int callbacks = 0;
};

// The balance goes from 5 to 25, so the manager adds 20 of its own, whatever amount the logged
// reward names. Closing the ad afterwards must neither pay nor call back again.
TEST_F(AdManager, RewardedCallbackRunsOnlyOnThePayOutAndAddsTwentyCoins) {
  PrefsStore::SetInt("PlayerMoney", 5);
  ShowRewarded();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), 5);

  ASSERT_TRUE(ads::PayOutShownAd());
  EXPECT_EQ(callbacks, 0);  // heard at the event stage, on the main thread
  ads.Frames(1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), 25);
  EXPECT_TRUE(Log::Contains("User rewarded with: 10 coins"));

  ASSERT_TRUE(ads::CloseShownAd());
  ads.Settle();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), 25);
  // Reloaded after the close, plainly, for the same unit.
  EXPECT_TRUE(M::rewardBasedVideo->IsLoaded());
  EXPECT_EQ(M::rewardBasedVideo->lastRequest(), M::PlainRequest());
  EXPECT_EQ(M::rewardBasedVideo->adUnitId(), "scene-reward");
}

// Only 3 below the largest int, a plain addition of 20 would overflow; the balance stops at the
// maximum instead.
TEST_F(AdManager, PlayerMoneySaturates) {
  PrefsStore::SetInt("PlayerMoney", std::numeric_limits<int>::max() - 3);
  ShowRewarded();
  ads::PayOutShownAd();
  ads.Frames(1);
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), std::numeric_limits<int>::max());
}

TEST_F(AdManager, ClosingWithoutThePayOutRunsNothing) {
  PrefsStore::SetInt("PlayerMoney", 5);
  ShowRewarded();
  ASSERT_TRUE(ads::CloseShownAd());
  ads.Settle();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), 5);
  EXPECT_FALSE(Log::Contains("User rewarded with:"));
  EXPECT_TRUE(M::rewardBasedVideo->IsLoaded());
}

TEST_F(AdManager, ACallbackIsNeverRunTwice) {
  ShowRewarded();
  ads::PayOutShownAd();
  ads.Frames(1);
  ads::CloseShownAd();
  ads.Settle();
  // A second show without a callback pays coins but runs nothing left over from the first.
  manager->showRewardVideo(nullptr);
  ads.Frames(1);
  ads::PayOutShownAd();
  ads.Frames(1);
  EXPECT_EQ(callbacks, 1);
  // Two pay-outs of 20 on a balance that was never set, which reads as 0.
  EXPECT_EQ(PrefsStore::GetInt("PlayerMoney"), 40);
}

TEST_F(AdManager, RewardedShowWhileNotLoadedOnlyStartsALoad) {
  ShowRewarded();
  // Set before the close, because closing starts the reload that is meant to fail. It spends
  // itself on that one load, so the load started by the next show request succeeds.
  ads::FailNextAdLoad("No fill");
  ads::CloseShownAd();
  ads.Settle();
  EXPECT_TRUE(Log::Contains("RewardBasedVideo_OnAdFailedToLoad: No fill"));
  ASSERT_FALSE(M::rewardBasedVideo->IsLoaded());

  manager->showRewardVideo([this] { ++callbacks; });
  ads.Settle();
  EXPECT_FALSE(ads.net().adOnScreen());
  EXPECT_TRUE(M::rewardBasedVideo->IsLoaded());
  EXPECT_EQ(ads.net().rewardedShows(), 1);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(AdManager, InterstitialReloadAfterAShowWaitsWhilePaused) {
  // With no cap between shows, the cap cannot hold back the show this test depends on.
  ads.net().settings().interstitialCapSeconds = 0;
  engine::InterstitialAd* shown = manager->interstitial.get();
  manager->ShowInterstitial();
  ads.Frames(1);
  ASSERT_EQ(ads.net().interstitialShows(), 1);
  ads::CloseShownAd();
  ads.Settle();
  EXPECT_TRUE(Log::Contains("HandleInterstitialClosed event received"));
  // The closed handler reloads the same object.
  EXPECT_EQ(manager->interstitial.get(), shown);
  EXPECT_TRUE(shown->IsLoaded());

  // A show also books a later request that replaces the interstitial object, and its wait counts
  // scaled time. The 20 seconds at scale 0 add nothing to it; at scale 1 the object is still the
  // same after 7 more seconds and replaced within the next 1.5.
  engine::Time::setTimeScale(0);
  ads.Seconds(20);
  EXPECT_EQ(manager->interstitial.get(), shown);

  engine::Time::setTimeScale(1);
  ads.Seconds(7);
  EXPECT_EQ(manager->interstitial.get(), shown);
  ads.Seconds(1.5);
  ASSERT_NE(manager->interstitial.get(), shown);
  EXPECT_EQ(manager->interstitial->adUnitId(), "scene-interstitial");
  EXPECT_EQ(manager->interstitial->lastRequest(), M::StandardRequest());
}

TEST_F(AdManager, InterstitialIsShownOncePerLoadAndHeldBackByTheCap) {
  // The success screen asks every second pass; one show, then the cap keeps the loop away.
  for (int i = 0; i < 600; ++i) {
    manager->ShowInterstitial();
    // Closes at passes 60, 180, 300, 420 and 540. The first ends the show from pass 0; the rest
    // find no ad on screen, because the cap allows no second show in these 600 frames, or 10
    // seconds.
    if (i % 120 == 60) ads::CloseShownAd();
    ads.Frames(1);
  }
  EXPECT_EQ(ads.net().interstitialShows(), 1);
  // Held-back shows book no reloads, so nothing piles up.
  EXPECT_FALSE(manager->IsInvoking());
}

TEST_F(AdManager, FailedInterstitialOnlyLogsUntilRequestedAgain) {
  ads::FailNextAdLoad("Network error");
  // Replaces the interstitial loaded in SetUp with one whose load fails.
  manager->RequestInterstitial();
  ads.Settle();
  EXPECT_TRUE(Log::Contains("HandleInterstitialFailedToLoad event received with message: Network error"));
  Log::Clear();
  // The success screen asks six times a second: one line says it until the interstitial changes.
  for (int pass = 0; pass < 12; ++pass) manager->ShowInterstitial();
  EXPECT_EQ(Log::Count("Interstitial is not ready yet."), 1u);
  EXPECT_EQ(manager->interstitialAsks(), 12);
  EXPECT_EQ(ads.net().interstitialShows(), 0);
  ads.Seconds(10);  // never retried on a timer
  EXPECT_FALSE(manager->interstitial->IsLoaded());
  // No frame runs between this request and the two asks, so the new interstitial cannot have
  // loaded yet: the pair adds one line to the count, not two.
  manager->RequestInterstitial();
  manager->ShowInterstitial();
  manager->ShowInterstitial();
  EXPECT_EQ(Log::Count("Interstitial is not ready yet."), 2u) << "a new request is a new state";
  ads.Settle();
  EXPECT_TRUE(manager->interstitial->IsLoaded());
  manager->ShowInterstitial();
  ads.Frames(1);
  EXPECT_EQ(ads.net().interstitialShows(), 1);
  for (int pass = 0; pass < 6; ++pass) manager->ShowInterstitial();
  EXPECT_EQ(Log::Count("Interstitial is not ready yet."), 3u) << "shown, it is not ready again: said once";
}

TEST_F(AdManager, RequestsCarryTheAudienceSettingsOnlyWhereTheyShould) {
  const engine::AdRequest standard = M::StandardRequest();
  EXPECT_EQ(standard.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  EXPECT_EQ(standard.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(standard.gender, engine::AdGender::Male);
  EXPECT_EQ(standard.birthday, (engine::AdDate{1985, 1, 1}));
  EXPECT_EQ(standard.childDirected, false);
  EXPECT_EQ(standard.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));

  EXPECT_EQ(manager->interstitial->lastRequest(), standard);
  EXPECT_EQ(manager->interstitial->adUnitId(), "scene-interstitial");
  // The rewarded ad goes out with a default request, so none of the audience settings above reach
  // it.
  EXPECT_EQ(M::rewardBasedVideo->lastRequest(), engine::AdRequest{});
  EXPECT_EQ(M::rewardBasedVideo->adUnitId(), "scene-reward");
}

TEST_F(AdManager, BannerCallsLogAndHideDestroysTheBanner) {
  manager->ShowBanner();
  EXPECT_TRUE(Log::Contains("-----ShowBanner-------"));
  manager->HideBanner();  // no banner: only the line
  EXPECT_EQ(Log::Count("-----HideBanner-------"), 1u);

  manager->RequestBanner();
  // Keeps hold of the old banner, so it can still be asked whether it was destroyed once the
  // manager has a new one.
  auto first = manager->bannerView;
  manager->RequestBanner();
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(Log::Count("-------RequestBanner----"), 2u);
  ads.Settle();
  ASSERT_EQ(ads.net().visibleBanners().size(), 1u);
  EXPECT_EQ(ads.net().visibleBanners()[0]->adUnitId(), "scene-banner");
  EXPECT_EQ(ads.net().visibleBanners()[0]->size(), engine::AdSize::SmartBanner);

  auto shown = manager->bannerView;
  manager->HideBanner();
  EXPECT_TRUE(shown->destroyed());
  EXPECT_FALSE(manager->bannerView);
  EXPECT_TRUE(ads.net().visibleBanners().empty());
}

TEST(AdManagerCopies, ASecondCopyLeavesOneManagerOneFetchAndOneSetOfHandlers) {
  // Declared before the engine and so destroyed after it: the server is still there while the
  // engine shuts down.
  testsupport::LocalHttpServer server;
  server.SetReply({200, R"({"tremvale":{"ads":false}})"});
  testsupport::AdsEngine ads(server.url("/ads"));
  // The counter runs on across tests in the same process, so only the difference from here counts.
  const std::size_t sentBefore = engine::WebClient::requestsSent();
  ads.eng().Scenes({{"First", [] { ads::CreateAdManagerObject(); }}, {"Second", [] {}}});
  ads.eng()->LoadSceneNow("First");
  M* first = M::_AdMobInstance;
  ASSERT_NE(first, nullptr);

  // A copy in the same scene, then the first scene again, then another scene.
  ads.CreateManager();
  ads.Frames(1);
  ads.eng()->LoadScene("First");
  ads.Frames(2);
  ads.eng()->LoadScene("Second");
  ads.Frames(2);
  // The reply comes from the server's own thread, so this waits in real time. Both conditions are
  // needed: the request has arrived, and the manager has finished with its answer.
  ASSERT_TRUE(ads.RunUntil([&] { return server.requestCount() >= 1 && !first->hasRoutines(); }));
  // Gives a second fetch, if a copy had started one, time to show up in the counts below.
  ads.Frames(5);

  EXPECT_EQ(M::_AdMobInstance, first);
  EXPECT_EQ(ads.eng()->FindObjectsOfType<M>().size(), 1u);
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(engine::WebClient::requestsSent(), sentBefore + 1);
  // The rewarded ad is static and shared by all copies, so a copy that subscribed too would have
  // each pay-out handled twice.
  EXPECT_EQ(M::rewardBasedVideo->OnAdRewarded.handlerCount(), 1u);
  EXPECT_EQ(M::rewardBasedVideo->OnAdClosed.handlerCount(), 1u);
  EXPECT_EQ(M::rewardBasedVideo->OnAdFailedToLoad.handlerCount(), 1u);
  // This id comes from CreateAdManagerObject, while the copy made by CreateManager carries
  // "scene-app"; the first manager's values have survived.
  EXPECT_EQ(first->appId, "wildhunter-test-app");
}

TEST(AdManagerLog, OnceBannerIsOnlyLogged) {
  testsupport::AdsEngine ads;
  engine::GameObject::Create("GoogleMobileAdsDemoScript").AddComponent<M>("a", "b", "i", "r", /*onceBanner=*/true);
  // Checked before any frame has run, so the line is written while the component is being added.
  EXPECT_TRUE(Log::Contains("----Awake--onceBanner-----"));
  ads.Settle();
  EXPECT_TRUE(ads.net().visibleBanners().empty());
}

TEST(AdsAutomation, DescribesTheManagerAndTheNetwork) {
  testsupport::AdsEngine ads;
  // Without a manager the description must still be valid JSON, and closing or paying out must
  // report false.
  const auto before = nlohmann::json::parse(ads::DescribeAdsJson());
  EXPECT_TRUE(before["appId"].is_null());
  EXPECT_FALSE(before["interstitialLoaded"].get<bool>());
  EXPECT_FALSE(ads::CloseShownAd());
  EXPECT_FALSE(ads::PayOutShownAd());

  M& m = ads.CreateManager();
  EXPECT_TRUE(ads::ConfigReplyPending());
  // The refused connection ends the fetch without a configuration, which is why the scene ids are
  // expected unchanged below.
  ASSERT_TRUE(ads.ConfigHandled(m));
  EXPECT_FALSE(ads::ConfigReplyPending());
  ads.Settle();
  m.ShowInterstitial();
  const auto j = nlohmann::json::parse(ads::DescribeAdsJson());
  for (const char* key : {"appId", "bannerId", "interstitialId", "rewardId", "sdkAppId", "interstitialLoaded",
                          "rewardedLoaded", "interstitialShows", "rewardedShows", "configRequests"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["appId"], "scene-app");
  EXPECT_EQ(j["bannerId"], "scene-banner");
  EXPECT_EQ(j["interstitialId"], "scene-interstitial");
  EXPECT_EQ(j["rewardId"], "scene-reward");
  EXPECT_TRUE(j["sdkAppId"].is_null());
  EXPECT_FALSE(j["interstitialLoaded"].get<bool>());  // it is on screen now
  EXPECT_TRUE(j["rewardedLoaded"].get<bool>());
  EXPECT_EQ(j["interstitialShows"], 1);
  EXPECT_EQ(j["rewardedShows"], 0);
  EXPECT_EQ(j["adOnScreen"]["kind"], "interstitial");
  EXPECT_GE(j["configRequests"].get<int>(), 1);
  EXPECT_EQ(j["configPending"], false);
}

}  // namespace
