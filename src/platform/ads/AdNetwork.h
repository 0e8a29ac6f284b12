// The advertising SDK as the game sees it, served by a local test network: interstitials per ad
// unit, the one rewarded video, banners. Loads take a moment and can be made to fail; every event
// is queued and delivered on the main thread at the frame's event stage. Interstitials obey a
// frequency cap so that no screen can trap the player in a loop of ads.
// The running engine's network: AdNetwork::current().
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"

namespace engine {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const AdDate&) const = default;
};

// What the game tells the network about the audience of one load.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirected;
  std::vector<std::pair<std::string, std::string>> extras;
  bool operator==(const AdRequest&) const = default;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string id) { r_.testDevices.push_back(std::move(id)); return *this; }
  AdRequestBuilder& AddKeyword(std::string word) { r_.keywords.push_back(std::move(word)); return *this; }
  AdRequestBuilder& SetGender(AdGender g) { r_.gender = g; return *this; }
  AdRequestBuilder& SetBirthday(AdDate d) { r_.birthday = d; return *this; }
  AdRequestBuilder& TagForChildDirectedTreatment(bool on) { r_.childDirected = on; return *this; }
  AdRequestBuilder& AddExtra(std::string key, std::string value) {
    r_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest Build() const { return r_; }

 private:
  AdRequest r_;
};

// Handlers attached with +=, run in the order they were attached.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  AdEvent& operator+=(Handler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  std::size_t handlerCount() const { return handlers_.size(); }
  void Raise(Args... args) const {
    // A handler may attach another; that one hears the next event.
    const auto snapshot = handlers_;
    for (const auto& h : snapshot)
      if (h) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

class AdNetwork;

// Only the network makes ad objects (AdNetwork::CreateInterstitial, CreateBanner).
class AdKey {
  friend class AdNetwork;
  AdKey() = default;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(AdKey, AdNetwork& network, std::string adUnitId) : network_(&network), adUnitId_(std::move(adUnitId)) {}
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  // Opens the ad; false when it is not loaded, another ad is up or the frequency cap holds it back.
  bool Show();
  void Destroy();
  bool destroyed() const { return destroyed_; }
  const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

 private:
  friend class AdNetwork;
  AdNetwork* network_;
  std::string adUnitId_;
  std::optional<AdRequest> lastRequest_;
  bool loaded_ = false;
  bool destroyed_ = false;
  unsigned loadSerial_ = 0;  // a newer load supersedes one still in progress
};

// The network's single rewarded video; the ad unit is named at every load.
class RewardBasedVideoAd {
 public:
  RewardBasedVideoAd(AdKey, AdNetwork& network) : network_(&network) {}
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  void LoadAd(const AdRequest& request, std::string_view adUnitId);
  bool IsLoaded() const { return loaded_; }
  bool Show();
  const std::string& adUnitId() const { return adUnitId_; }
  const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdReward&> OnAdRewarded;
  AdEvent<> OnAdClosed;

 private:
  friend class AdNetwork;
  AdNetwork* network_;
  std::string adUnitId_;
  std::optional<AdRequest> lastRequest_;
  bool loaded_ = false;
  unsigned loadSerial_ = 0;
};

enum class AdSize { Banner, SmartBanner };
enum class AdPosition { Top, Bottom };

// A banner shows itself once loaded, until hidden or destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdKey, AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
      : network_(&network), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  void Destroy();
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool visible() const { return IsLoaded() && !hidden_; }
  bool destroyed() const { return destroyed_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;

 private:
  friend class AdNetwork;
  AdNetwork* network_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  unsigned loadSerial_ = 0;
};

struct AdNetworkSettings {
  double loadSeconds = 0.3;               // real seconds from a load to its fill
  double interstitialCapSeconds = 60;     // no interstitial opens within this long of the last close
  double rewardedCountdownSeconds = 5;    // a rewarded video pays out when its countdown ends
  AdReward reward{10, "coins"};
};

enum class AdKind { Interstitial, Rewarded };

// The full-screen test advertisement on screen, for the device to draw.
struct AdOnScreen {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  float secondsLeft = 0;      // rewarded: countdown to the pay-out; 0 once paid and for interstitials
  bool rewardEarned = false;  // rewarded: the pay-out has happened
  bool closeOffered = true;   // draw the close button (a rewarded video offers it once paid)
};

class AdNetwork final : public EngineSystem {
 public:
  AdNetwork();
  ~AdNetwork() override;

  static AdNetwork& current();

  AdNetworkSettings& settings() { return settings_; }

  // SDK start-up with the application id.
  void Initialize(std::string appId);
  const std::optional<std::string>& initializedAppId() const { return appId_; }

  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);
  std::shared_ptr<BannerView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position);
  RewardBasedVideoAd& rewardBasedVideo() { return *rewarded_; }

  // The next load of any kind fails with this message.
  void FailNextLoad(std::string message) { failNext_ = std::move(message); }

  // What is on screen; the device draws it and reports the close button.
  std::optional<AdOnScreen> adOnScreen() const;
  bool CloseShownAd();   // false when no ad is up
  bool PayOutShownAd();  // false unless an unpaid rewarded video is up

  int interstitialShows() const { return interstitialShows_; }
  int rewardedShows() const { return rewardedShows_; }
  std::vector<std::shared_ptr<const BannerView>> visibleBanners() const;

  // Drawn over the GUI: the test advertisement page while an ad is up.
  const DrawList& overlay() const { return overlay_; }

  void InputStage(FrameLoop& loop, InputFrame& input) override;
  void GuiStage(FrameLoop& loop) override;
  void EventStage(FrameLoop& loop) override;

 private:
  friend class InterstitialAd;
  friend class RewardBasedVideoAd;
  friend class BannerView;

  struct PendingLoad {
    double readyAt;
    std::function<void()> complete;  // runs at the event stage once readyAt has passed
  };
  struct Showing {
    AdKind kind;
    std::shared_ptr<InterstitialAd> interstitial;  // kept alive until closed
    double openedAt;
    bool paid = false;
  };

  double Now() const;
  // Starts a load of any kind of ad; its outcome (fill or the failure message) is fixed now and
  // heard at the event stage once the fill time has passed.
  template <class Ad>
  void StartLoad(std::string_view what, Ad& ad);
  void StartLoad(std::string_view what, std::string_view adUnitId, std::function<void(const std::string* failure)> done);
  void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
  bool OpenInterstitial(InterstitialAd& ad);
  bool OpenRewarded();
  void PayOut();

  AdNetworkSettings settings_;
  std::optional<std::string> appId_;
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> events_;
  std::optional<std::string> failNext_;
  std::optional<Showing> showing_;
  std::optional<double> lastInterstitialClose_;
  std::optional<double> capNoticeFor_;  // the close whose cap has been logged already
  int interstitialShows_ = 0;
  int rewardedShows_ = 0;
  DrawList overlay_;
};

}  // namespace engine
