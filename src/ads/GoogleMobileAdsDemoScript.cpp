/*
 * Runs the ads through one surviving manager. Awake claims the static instance, loads an
 * interstitial and the rewarded video, and then starts the coroutine that waits for the remote
 * configuration. The show methods use whatever is loaded, and the network's events come back to
 * the private handlers, which reload, log or pay out. ApplyConfigReply can later swap the
 * identifiers and set stopAds, which both show methods test first.
 */
#include "ads/GoogleMobileAdsDemoScript.h"

#include <limits>
#include <optional>

#include "ads/ConfigEndpoint.h"
#include "ads/ConfigReply.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Statics.h"

using namespace engine;

// These pointers own nothing: the instance belongs to its game object and the rewarded video to
// the network.
GoogleMobileAdsDemoScript* GoogleMobileAdsDemoScript::_AdMobInstance = nullptr;
RewardBasedVideoAd* GoogleMobileAdsDemoScript::rewardBasedVideo = nullptr;
bool GoogleMobileAdsDemoScript::stopAds = false;

namespace {
constexpr float kInterstitialReloadSeconds = 8.0f;
constexpr int kRewardedCoins = 20;
}  // namespace

GoogleMobileAdsDemoScript::~GoogleMobileAdsDemoScript() {
  // The manager only goes with its engine, and the rewarded video goes with the engine's network.
  if (_AdMobInstance == this) {
    _AdMobInstance = nullptr;
    rewardBasedVideo = nullptr;
  }
}

// Clears what would outlive a run in the same process: two pointers to objects that may be gone,
// and a stopAds that would silence the next run's ads.
void GoogleMobileAdsDemoScript::ResetStatics() {
  _AdMobInstance = nullptr;
  rewardBasedVideo = nullptr;
  stopAds = false;
}

void GoogleMobileAdsDemoScript::RegisterStatics() {
  Statics::Bind("GoogleMobileAdsDemoScript.stopAds", stopAds);
}

AdRequest GoogleMobileAdsDemoScript::StandardRequest() {
  return AdRequestBuilder()
      .AddTestDevice("SIMULATOR")
      .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
      .AddKeyword("game")
      .SetGender(AdGender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

// A duplicate returns before any load or request, so it sends no configuration request of its own.
// The first loads go out ahead of the coroutine and therefore use the scene's identifiers.
void GoogleMobileAdsDemoScript::Awake() {
  if (_AdMobInstance && _AdMobInstance != this) {
    // A later copy of the manager's object: the first one stays the only one.
    engine::Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
  _AdMobInstance = this;
  if (onceBanner) LOG_INFO("----Awake--onceBanner-----");
  RequestInterstitial();
  loadRewardVideo();
  StartCoroutine(GetRequest(ads::ConfigUrl()));
}

void GoogleMobileAdsDemoScript::OnDestroy() {
  // The comparison matters because a duplicate is destroyed too, and must not clear the first
  // manager's pointer.
  if (_AdMobInstance == this) _AdMobInstance = nullptr;
}

void GoogleMobileAdsDemoScript::ShowInterstitial() {
  // Counted before the stopAds test, so refused asks are included. The count stays at the largest
  // int instead of overflowing.
  if (interstitialAsks_ < std::numeric_limits<int>::max()) ++interstitialAsks_;
  if (stopAds) return;
  if (!interstitial || !interstitial->IsLoaded()) {
    // The success screen asks every second pass: one line until the interstitial's state changes.
    if (!notReadyLogged_) LOG_INFO("Interstitial is not ready yet.");
    notReadyLogged_ = true;
    return;
  }
  notReadyLogged_ = false;
  // The reload is booked only when the ad really opened; a show held back by the network's
  // frequency cap keeps the loaded ad for later instead of booking a reload on every GUI pass.
  if (interstitial->Show()) Invoke(&GoogleMobileAdsDemoScript::RequestInterstitial, kInterstitialReloadSeconds);
}

// Builds a new ad each time because the unit id is given at creation; a changed interstitialId
// takes effect only through this method. The handlers are attached before LoadAd, so a failure
// reported during the call is still heard. They hold a Ref and test it, since the ad's events may
// arrive after the manager is gone.
void GoogleMobileAdsDemoScript::RequestInterstitial() {
  notReadyLogged_ = false;
  interstitial = AdNetwork::current().CreateInterstitial(interstitialId);
  Ref<GoogleMobileAdsDemoScript> self(this);
  interstitial->OnAdFailedToLoad += [self](const std::string& message) {
    if (auto* m = self.get()) m->HandleInterstitialFailedToLoad(message);
  };
  interstitial->OnAdClosed += [self] {
    if (auto* m = self.get()) m->HandleInterstitialClosed();
  };
  interstitial->LoadAd(StandardRequest());
}

// Keeps one callback at a time, so a later ask replaces an earlier one. With stopAds set the
// callback is dropped without running. If no video is loaded this only starts a load: nothing
// shows when it finishes, and the caller has to ask again.
void GoogleMobileAdsDemoScript::showRewardVideo(std::function<void()> callback) {
  if (stopAds) return;
  action = std::move(callback);
  if (!rewardBasedVideo) rewardBasedVideo = &AdNetwork::current().rewardBasedVideo();
  if (rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();
  else
    rewardBasedVideo->LoadAd(PlainRequest(), rewardId);
}

// Call this once per network. The rewarded video is one shared object, so handlers added by a
// second call would join the first set, and one pay-out would add 40 coins instead of 20.
void GoogleMobileAdsDemoScript::loadRewardVideo() {
  rewardBasedVideo = &AdNetwork::current().rewardBasedVideo();
  Ref<GoogleMobileAdsDemoScript> self(this);
  rewardBasedVideo->OnAdRewarded += [self](const AdReward& reward) {
    if (auto* m = self.get()) m->HandleRewardBasedVideoRewarded(reward);
  };
  rewardBasedVideo->OnAdFailedToLoad += [self](const std::string& message) {
    if (auto* m = self.get()) m->HandleRewardBasedVideoFailedToLoad(message);
  };
  rewardBasedVideo->OnAdClosed += [self] {
    if (auto* m = self.get()) m->HandleRewardBasedVideoClosed();
  };
  rewardBasedVideo->LoadAd(PlainRequest(), rewardId);
}

void GoogleMobileAdsDemoScript::ShowBanner() { LOG_INFO("-----ShowBanner-------"); }

void GoogleMobileAdsDemoScript::HideBanner() {
  LOG_INFO("-----HideBanner-------");
  if (bannerView) {
    bannerView->Hide();
    bannerView->Destroy();
    // Dropping the pointer makes a second HideBanner harmless and leaves RequestBanner nothing old
    // to destroy.
    bannerView.reset();
  }
}

void GoogleMobileAdsDemoScript::RequestBanner() {
  LOG_INFO("-------RequestBanner----");
  // The old banner goes first, so two never overlap. The new one reads bannerId now; a banner
  // already showing keeps the unit it was created with.
  if (bannerView) bannerView->Destroy();
  bannerView = AdNetwork::current().CreateBanner(bannerId, AdSize::SmartBanner, AdPosition::Top);
  bannerView->LoadAd(StandardRequest());
}

void GoogleMobileAdsDemoScript::HandleInterstitialFailedToLoad(const std::string& message) {
  LOG_INFO("HandleInterstitialFailedToLoad event received with message: {}", Escaped(message));
}

void GoogleMobileAdsDemoScript::HandleInterstitialClosed() {
  notReadyLogged_ = false;
  // Reloads the ad that `interstitial` holds at this moment, with no new object and no new
  // handlers.
  if (interstitial) interstitial->LoadAd(StandardRequest());
  LOG_INFO("HandleInterstitialClosed event received");
}

// `action` is emptied before the callback runs, so a callback that calls showRewardVideo can store
// its successor without losing it. The coins are paid even when no callback is waiting.
void GoogleMobileAdsDemoScript::HandleRewardBasedVideoRewarded(const AdReward& reward) {
  LOG_INFO("User rewarded with: {} {}", reward.amount, Escaped(reward.type));
  // One pay-out runs the callback of the show that earned it, and never again.
  if (auto paid = std::exchange(action, nullptr)) paid();
  // Read after the callback, so money it changed is not overwritten. The test subtracts from the
  // limit because adding first could overflow: 2147483640 coins become 2147483647.
  const int money = PrefsStore::GetInt("PlayerMoney");
  const int top = std::numeric_limits<int>::max();
  PrefsStore::SetInt("PlayerMoney", money > top - kRewardedCoins ? top : money + kRewardedCoins);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  LOG_INFO("RewardBasedVideo_OnAdFailedToLoad: {}", Escaped(message));
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoClosed() {
  // Uses the current rewardId, so a remotely changed unit takes effect from this load on.
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(PlainRequest(), rewardId);
}

// The url is taken by value because the coroutine outlives the temporary string Awake passes in.
Routine GoogleMobileAdsDemoScript::GetRequest(std::string url) {
  // The reply lands in shared state, so a manager gone before it arrives leaves nothing dangling.
  auto reply = std::make_shared<std::optional<WebResponse>>();
  const FormField form[] = {{"request_ads", "true"}};
  WebClient::current().PostForm(url, form, [reply](const WebResponse& r) { *reply = r; });
  while (!reply->has_value()) co_await nextFrame();
  ApplyConfigReply(**reply);
}

// Outcomes other than Apply return from the switch, so they leave every identifier and stopAds
// untouched.
void GoogleMobileAdsDemoScript::ApplyConfigReply(const WebResponse& reply) {
  const ads::ConfigDecision d = ads::DecideConfig(reply, ads::FreshUniformDraw);
  switch (d.outcome) {
    case ads::ConfigOutcome::NetworkError:
      LOG_WARN("Error While Sending: {}", Escaped(d.error));
      return;
    case ads::ConfigOutcome::Rejected:
      LOG_WARN("ADS: remote configuration ignored ({}): {}", reply.status, Escaped(d.error));
      return;
    case ads::ConfigOutcome::AdsOff:
      LOG_INFO("ADS: remote configuration leaves ads as they are");
      return;
    case ads::ConfigOutcome::NotDrawn:
      LOG_INFO("ADS: remote configuration not taken by this run");
      return;
    case ads::ConfigOutcome::Apply:
      break;
  }
  // The identifiers must be stored before Initialize and RequestInterstitial, which read them. A
  // reply with only "ads", "rate" and "stopAds" changes stopAds and keeps all four identifiers.
  const Tremvale& c = d.config;
  // A member the reply leaves out keeps the value in force: a short reply never blanks the units.
  appId = c.id.value_or(appId);
  bannerId = c.banner.value_or(bannerId);
  interstitialId = c.interstitial.value_or(interstitialId);
  rewardId = c.reward.value_or(rewardId);
  stopAds = c.stopAds.value_or(stopAds);
  AdNetwork::current().Initialize(appId);
  LOG_INFO("ADS: remote configuration applied{}", stopAds ? "; interstitial and rewarded shows stop" : "");
  // Replaces the interstitial loaded under the earlier unit id. The rewarded video is not reloaded
  // here and picks up its id at its next load.
  RequestInterstitial();
}
