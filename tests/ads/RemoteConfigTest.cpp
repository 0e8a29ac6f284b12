#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdsAutomation.h"
#include "ads/AdsTestSupport.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/core/Log.h"

namespace {

using engine::Log;
using M = GoogleMobileAdsDemoScript;
using testsupport::LocalHttpServer;

std::string Config(bool ads, double rate, bool stopAds) {
  return nlohmann::json{{"tremvale",
                         {{"ads", ads},
                          {"rate", rate},
                          {"id", "remote-app"},
                          {"banner", "remote-banner"},
                          {"interstitial", "remote-interstitial"},
                          {"reward", "remote-reward"},
                          {"stopAds", stopAds}}}}
      .dump();
}

// One run of the game against a server that answers with `reply`.
struct GameRun {
  explicit GameRun(LocalHttpServer::Reply reply) : ads(server.url("/ads")) {
    server.SetReply(std::move(reply));
    manager = &ads.CreateManager();
    handled = ads.ConfigHandled(*manager);
  }
  bool Applied() const {
    return manager->appId == "remote-app" && manager->bannerId == "remote-banner" &&
           manager->interstitialId == "remote-interstitial" && manager->rewardId == "remote-reward" &&
           manager->interstitial->adUnitId() == "remote-interstitial" &&
           engine::AdNetwork::current().initializedAppId() == "remote-app";
  }
  bool Untouched() const {
    return manager->appId == "scene-app" && manager->bannerId == "scene-banner" &&
           manager->interstitialId == "scene-interstitial" && manager->rewardId == "scene-reward" &&
           manager->interstitial->adUnitId() == "scene-interstitial" &&
           !engine::AdNetwork::current().initializedAppId() && !M::stopAds;
  }

  LocalHttpServer server;
  testsupport::AdsEngine ads;
  M* manager = nullptr;
  bool handled = false;
};

TEST(RemoteConfig, PostsOneFormFieldOnce) {
  GameRun run({200, Config(false, 0, false)});
  ASSERT_TRUE(run.handled);
  run.ads.Seconds(2);
  const auto seen = run.server.received();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/ads");
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].body, "request_ads=true");
}

TEST(RemoteConfig, RepliesThatAreTaken) {
  struct Case {
    const char* name;
    int status;
    double rate;
  };
  for (const Case& c : {Case{"ok", 200, 1.0}, Case{"server error with a valid body", 500, 1.0},
                        Case{"rate above one", 200, 2.5}}) {
    SCOPED_TRACE(c.name);
    GameRun run({c.status, Config(true, c.rate, false)});
    ASSERT_TRUE(run.handled);
    EXPECT_TRUE(run.Applied());
    EXPECT_FALSE(M::stopAds);
    EXPECT_TRUE(Log::Contains("ADS: remote configuration applied"));
    // The fresh interstitial for the new unit loads with the standard request.
    run.ads.Settle();
    EXPECT_TRUE(run.manager->interstitial->IsLoaded());
    EXPECT_EQ(run.manager->interstitial->lastRequest(), M::StandardRequest());
  }
}

TEST(RemoteConfig, RepliesThatChangeNothing) {
  struct Case {
    const char* name;
    LocalHttpServer::Reply reply;
    const char* logged;  // the one line that says why, or null
  };
  const std::string huge = Config(true, 1, true) + std::string(70 * 1024, ' ');
  const Case cases[] = {
      {"ads off, even with stopAds", {200, Config(false, 1, true)}, nullptr},
      {"rate zero", {200, Config(true, 0, true)}, nullptr},
      {"not JSON", {200, "<html>busy</html>"}, "ADS: remote configuration ignored (200): not JSON"},
      {"no tremvale", {200, R"({"config":{"ads":true,"rate":1}})"}, "no \"tremvale\" object"},
      {"wrong member type", {200, R"({"tremvale":{"ads":true,"rate":"1"}})"}, "\"rate\" is not a number"},
      {"error status without JSON", {503, "Service Unavailable"}, "ADS: remote configuration ignored (503)"},
      {"oversized reply", {200, huge, true}, "Error While Sending: reply larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(c.reply);
    ASSERT_TRUE(run.handled);
    EXPECT_TRUE(run.Untouched());
    if (c.logged) {
      EXPECT_EQ(Log::Count(c.logged), 1u);
    }
    EXPECT_FALSE(Log::Contains("ADS: remote configuration applied"));
  }
}

TEST(RemoteConfig, RefusedConnectionLogsCurlsErrorText) {
  testsupport::AdsEngine ads;  // points at a closed loopback port
  M& m = ads.CreateManager();
  ASSERT_TRUE(ads.ConfigHandled(m));
  ASSERT_EQ(Log::Count("Error While Sending: "), 1u);
  std::string line;
  for (const auto& l : Log::lines())
    if (l.rfind("Error While Sending: ", 0) == 0) line = l;
  EXPECT_NE(line.find("Couldn't connect to server"), std::string::npos) << line;
  EXPECT_EQ(m.appId, "scene-app");
  EXPECT_FALSE(ads.net().initializedAppId());
}

TEST(RemoteConfig, AddressesOtherThanWebOnesAreNeverSent) {
  testsupport::AdsEngine ads("file:///etc/passwd");
  const std::size_t sentBefore = engine::WebClient::requestsSent();
  M& m = ads.CreateManager();
  ASSERT_TRUE(ads.ConfigHandled(m));
  EXPECT_EQ(engine::WebClient::requestsSent(), sentBefore);
  EXPECT_TRUE(Log::Contains("Error While Sending: refused address"));
}

TEST(RemoteConfig, StopAdsBlocksEveryShowForTheRun) {
  GameRun run({200, Config(true, 1, true)});
  ASSERT_TRUE(run.handled);
  EXPECT_TRUE(run.Applied());
  EXPECT_TRUE(M::stopAds);
  run.ads.Settle();
  ASSERT_TRUE(run.manager->interstitial->IsLoaded());
  ASSERT_TRUE(M::rewardBasedVideo->IsLoaded());

  int callbacks = 0;
  for (int i = 0; i < 20; ++i) {
    run.manager->ShowInterstitial();
    run.manager->showRewardVideo([&] { ++callbacks; });
    run.ads.Frames(1);
    ads::PayOutShownAd();
  }
  run.ads.Frames(2);
  EXPECT_FALSE(run.ads.net().adOnScreen());
  EXPECT_EQ(run.ads.net().interstitialShows(), 0);
  EXPECT_EQ(run.ads.net().rewardedShows(), 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(run.manager->action);
  EXPECT_FALSE(Log::Contains("Interstitial is not ready yet."));
  EXPECT_EQ(nlohmann::json::parse(ads::DescribeAdsJson())["stopAds"], true);
}

// A taken reply that leaves members out changes only the members it has.
TEST(RemoteConfig, MembersTheReplyLeavesOutKeepTheirValues) {
  struct Case {
    const char* name;
    const char* body;
    const char* app;
    const char* interstitial;
    const char* reward;
    bool stopAds;
  };
  const Case cases[] = {
      {"switch and rate only", R"({"tremvale":{"ads":true,"rate":1}})", "scene-app", "scene-interstitial",
       "scene-reward", false},
      {"one unit", R"({"tremvale":{"ads":true,"rate":1,"interstitial":"remote-i"}})", "scene-app", "remote-i",
       "scene-reward", false},
      {"an id and the stop", R"({"tremvale":{"ads":true,"rate":1,"id":"remote-app","stopAds":true}})",
       "remote-app", "scene-interstitial", "scene-reward", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run({200, c.body});
    ASSERT_TRUE(run.handled);
    EXPECT_TRUE(Log::Contains("ADS: remote configuration applied"));
    EXPECT_EQ(run.manager->appId, c.app);
    EXPECT_EQ(run.manager->bannerId, "scene-banner");
    EXPECT_EQ(run.manager->interstitialId, c.interstitial);
    EXPECT_EQ(run.manager->rewardId, c.reward);
    EXPECT_EQ(M::stopAds, c.stopAds);
    EXPECT_EQ(engine::AdNetwork::current().initializedAppId(), c.app);
    // The fresh interstitial is for a unit that works, so ads stay on.
    run.ads.Settle();
    EXPECT_EQ(run.manager->interstitial->adUnitId(), c.interstitial);
    EXPECT_TRUE(run.manager->interstitial->IsLoaded());
  }
}

// Whatever the server puts in its strings or its body, each log line stays one line of the game's own.
TEST(RemoteConfig, ServerTextCannotForgeLogLines) {
  struct Case {
    std::string body;
    const char* logged;  // the line that carries the server's text, escaped
  };
  const Case cases[] = {
      {R"({"tremvale":{"ads":true,"rate":1,"id":"x\nPREFS: forged line\r\u001b[2K"}})",
       "application id 'x\\nPREFS: forged line\\r\\x1b[2K'"},
      {"{\"tremvale\":\n[\x1b\nPREFS: forged line", "ADS: remote configuration ignored (200): not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    GameRun run({200, c.body});
    ASSERT_TRUE(run.handled);
    run.ads.Settle();
    EXPECT_EQ(Log::Count(c.logged), 1u);
    for (const std::string& line : Log::lines()) {
      EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
      EXPECT_NE(line.rfind("PREFS: forged", 0), 0u) << line;
    }
  }
}

TEST(RemoteConfig, RewardedVideoTakesTheNewUnitAtItsNextLoad) {
  GameRun run({200, Config(true, 1, false)});
  ASSERT_TRUE(run.handled);
  run.ads.Settle();
  EXPECT_EQ(M::rewardBasedVideo->adUnitId(), "scene-reward");
  run.manager->showRewardVideo(nullptr);
  run.ads.Frames(1);
  ads::CloseShownAd();
  run.ads.Settle();
  EXPECT_EQ(M::rewardBasedVideo->adUnitId(), "remote-reward");
  EXPECT_TRUE(M::rewardBasedVideo->IsLoaded());
}

}  // namespace
