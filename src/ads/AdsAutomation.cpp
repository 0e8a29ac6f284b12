/*
 * Lets a script observe and steer the ads from outside. DescribeAdsJson gathers the manager's
 * static state, its instance and the network into one snapshot, while the command functions pass
 * straight to the network. The manager may be absent and the network is asked for only while a
 * frame loop exists, so both are tested before use.
 */
#include "ads/AdsAutomation.h"

#include <nlohmann/json.hpp>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/WebClient.h"

namespace ads {

using nlohmann::json;

std::string DescribeAdsJson() {
  json out;
  const GoogleMobileAdsDemoScript* m = GoogleMobileAdsDemoScript::_AdMobInstance;
  // Without a manager each identifier becomes JSON null, which a script can tell apart from an
  // empty text.
  auto text = [&](const std::string GoogleMobileAdsDemoScript::*field) { return m ? json(m->*field) : json(nullptr); };
  out["appId"] = text(&GoogleMobileAdsDemoScript::appId);
  out["bannerId"] = text(&GoogleMobileAdsDemoScript::bannerId);
  out["interstitialId"] = text(&GoogleMobileAdsDemoScript::interstitialId);
  out["rewardId"] = text(&GoogleMobileAdsDemoScript::rewardId);
  out["stopAds"] = GoogleMobileAdsDemoScript::stopAds;
  out["interstitialAsks"] = m ? m->interstitialAsks() : 0;
  out["interstitialLoaded"] = m && m->interstitial && m->interstitial->IsLoaded();
  out["rewardedLoaded"] = GoogleMobileAdsDemoScript::rewardBasedVideo && GoogleMobileAdsDemoScript::rewardBasedVideo->IsLoaded();
  // The network's keys get idle values first, so the object has the same keys with or without a
  // frame loop.
  out["sdkAppId"] = nullptr;
  out["interstitialShows"] = 0;
  out["rewardedShows"] = 0;
  out["adOnScreen"] = nullptr;
  if (engine::FrameLoop::exists()) {
    engine::AdNetwork& net = engine::AdNetwork::current();
    if (net.initializedAppId()) out["sdkAppId"] = *net.initializedAppId();
    out["interstitialShows"] = net.interstitialShows();
    out["rewardedShows"] = net.rewardedShows();
    if (auto shown = net.adOnScreen()) {
      out["adOnScreen"] = {{"kind", shown->kind == engine::AdKind::Interstitial ? "interstitial" : "rewarded"},
                           {"adUnitId", shown->adUnitId},
                           {"secondsLeft", shown->secondsLeft},
                           {"rewardEarned", shown->rewardEarned}};
    }
  }
  out["configRequests"] = engine::WebClient::requestsSent();
  out["configPending"] = ConfigReplyPending();
  return out.dump();
}

bool ConfigReplyPending() {
  const GoogleMobileAdsDemoScript* m = GoogleMobileAdsDemoScript::_AdMobInstance;
  // Awake starts GetRequest as a coroutine that lasts until the reply is applied. Another
  // coroutine started on the manager would hold this true as well.
  return m && m->hasRoutines();
}

// The loop is tested first: without one the answer is false and the network is not asked.
bool CloseShownAd() { return engine::FrameLoop::exists() && engine::AdNetwork::current().CloseShownAd(); }

bool PayOutShownAd() { return engine::FrameLoop::exists() && engine::AdNetwork::current().PayOutShownAd(); }

// Without a frame loop the message is dropped and the caller is not told.
void FailNextAdLoad(std::string message) {
  if (engine::FrameLoop::exists()) engine::AdNetwork::current().FailNextLoad(std::move(message));
}

}  // namespace ads
