// The one advertisement manager of the process: keeps an interstitial and the rewarded video
// loaded, shows them when the menus and the HUD ask, and fetches the remote ad configuration once.
// Hooks: Awake (the one-manager rule and the first loads), OnDestroy.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/WebClient.h"

class GoogleMobileAdsDemoScript : public engine::Component {
 public:
  static GoogleMobileAdsDemoScript* _AdMobInstance;
  static engine::RewardBasedVideoAd* rewardBasedVideo;
  static bool stopAds;  // set once by the remote configuration: no interstitial or rewarded show

  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::InterstitialAd> interstitial;
  // Supplied by the scene; the remote configuration replaces the identifiers.
  bool onceBanner = false;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardId;
  std::string appId;
  std::function<void()> action;  // runs when the rewarded video pays out

  GoogleMobileAdsDemoScript() = default;
  // The scene's identifiers, in place before Awake runs.
  GoogleMobileAdsDemoScript(std::string app, std::string banner, std::string interstitialUnit, std::string reward,
                            bool bannerOnce = false)
      : onceBanner(bannerOnce),
        bannerId(std::move(banner)),
        interstitialId(std::move(interstitialUnit)),
        rewardId(std::move(reward)),
        appId(std::move(app)) {}
  ~GoogleMobileAdsDemoScript() override;
  void Awake() override;
  void OnDestroy() override;

  void ShowInterstitial();
  // How often the game has asked for an interstitial, shown or not (the log says "not ready" once).
  int interstitialAsks() const { return interstitialAsks_; }
  void RequestInterstitial();
  void showRewardVideo(std::function<void()> callback);
  void loadRewardVideo();
  void ShowBanner();
  void HideBanner();
  void RequestBanner();

  // Posts the configuration request and applies the reply once it has arrived.
  engine::Routine GetRequest(std::string url);
  void ApplyConfigReply(const engine::WebResponse& reply);

  // Interstitials and banners carry the audience settings; the rewarded video loads plainly.
  static engine::AdRequest StandardRequest();
  static engine::AdRequest PlainRequest() { return {}; }

  static void ResetStatics();
  static void RegisterStatics();

 private:
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoClosed();

  bool notReadyLogged_ = false;  // "not ready" said since the interstitial last changed
  int interstitialAsks_ = 0;
};
