/*
 * Runs ad loads and full-screen ads on the frame clock and tells the game about them through the
 * ads' events. A load becomes an entry in loads_ with its outcome already decided, and EventStage
 * completes it once it is due. Opening, paying out and closing an ad change showing_ at once but
 * queue their events in events_, which EventStage drains last. showing_ holds at most one
 * full-screen ad, so both Open methods refuse while it is set, and it also drives input blocking
 * and the overlay.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <type_traits>

#include "platform/ads/AdOverlay.h"
#include "platform/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- ad objects

template <class Ad>
void AdNetwork::StartLoad(std::string_view what, Ad& ad) {
  // The old fill is given up as soon as a new load starts, so a failed reload leaves the ad
  // unloaded and a visible banner disappears meanwhile.
  ad.loaded_ = false;
  // With two loads in flight the serials are 1 and 2; when load 1 completes it finds 2 and returns
  // without an event.
  const unsigned serial = ++ad.loadSerial_;
  // A newer load supersedes this one; a destroyed ad hears nothing more.
  auto finish = [serial](Ad& self, const std::string* failure) {
    // The rewarded video has no destroyed_ member, so this check is compiled only for ad types
    // that do.
    if constexpr (requires { self.destroyed_; })
      if (self.destroyed_) return;
    if (self.loadSerial_ != serial) return;
    if (failure) {
      self.OnAdFailedToLoad.Raise(*failure);
    } else {
      // Set before the event, so a handler can call Show straight away.
      self.loaded_ = true;
      self.OnAdLoaded.Raise();
    }
  };
  // Ads the game holds may be gone by the fill; the rewarded video lives as long as the network.
  if constexpr (std::is_base_of_v<std::enable_shared_from_this<Ad>, Ad>)
    StartLoad(what, ad.adUnitId_, [weak = ad.weak_from_this(), finish](const std::string* failure) {
      // The lock also keeps the ad alive while its handlers run.
      if (auto self = weak.lock()) finish(*self, failure);
    });
  else
    StartLoad(what, ad.adUnitId_, [&ad, finish](const std::string* failure) { finish(ad, failure); });
}

void InterstitialAd::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  lastRequest_ = request;
  network_->StartLoad("interstitial", *this);
}

bool InterstitialAd::Show() { return !destroyed_ && network_->OpenInterstitial(*this); }

void InterstitialAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  // A destroyed ad leaves the screen without further events.
  if (network_->showing_ && network_->showing_->interstitial.get() == this) network_->showing_.reset();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string_view adUnitId) {
  lastRequest_ = request;
  // Must be stored before StartLoad, which reads the unit from the ad.
  adUnitId_ = std::string(adUnitId);
  network_->StartLoad("rewarded video", *this);
}

bool RewardBasedVideoAd::Show() { return network_->OpenRewarded(); }

void BannerView::LoadAd(const AdRequest& /*request*/) {
  if (destroyed_) return;
  network_->StartLoad("banner", *this);
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

// ---------------------------------------------------------------- the network

AdNetwork::AdNetwork() : rewarded_(std::make_unique<RewardBasedVideoAd>(AdKey{}, *this)) {}
AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::current() { return Running<AdNetwork>(); }

// Unscaled time keeps loads, the cap and the countdown independent of game time scaling. Without a
// frame loop the clock stands at 0.
double AdNetwork::Now() const { return FrameLoop::exists() ? FrameLoop::current().unscaledTime() : 0.0; }

void AdNetwork::Initialize(std::string appId) {
  if (appId.empty()) LOG_WARN("ADS: SDK initialised without an application id");
  LOG_INFO("ADS: SDK initialised with application id '{}'", Escaped(appId));
  appId_ = std::move(appId);
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(std::string adUnitId) {
  return std::make_shared<InterstitialAd>(AdKey{}, *this, std::move(adUnitId));
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(std::string adUnitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(AdKey{}, *this, std::move(adUnitId), size, position);
  // The list holds weak references, so entries for released banners are dropped whenever a new one
  // is added.
  std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  banners_.push_back(banner);
  return banner;
}

void AdNetwork::StartLoad(std::string_view what, std::string_view adUnitId,
                          std::function<void(const std::string* failure)> done) {
  // Taking the message clears it, so one request fails one load, and it wins over the missing unit
  // id.
  std::optional<std::string> failure = std::exchange(failNext_, std::nullopt);
  if (!failure && adUnitId.empty()) failure = "No ad unit id";
  LOG_DEBUG("ADS: loading {} '{}'", what, Escaped(adUnitId));
  // A load started at 10.0 with 0.3 s to fill is due at the first event stage at or after 10.3.
  // Later changes to loadSeconds don't move it.
  loads_.push_back({Now() + settings_.loadSeconds, [done = std::move(done), failure = std::move(failure)] {
                      done(failure ? &*failure : nullptr);
                    }});
}

bool AdNetwork::OpenInterstitial(InterstitialAd& ad) {
  if (!ad.IsLoaded()) return false;
  if (showing_) {
    LOG_DEBUG("ADS: interstitial '{}' waits: another ad is on screen", Escaped(ad.adUnitId()));
    return false;
  }
  const double now = Now();
  // With a 60 s cap and a close at 100, a try at 130 is refused with 30.0 s left and one at 160
  // opens. Before the first close there is no cap.
  if (lastInterstitialClose_ && now - *lastInterstitialClose_ < settings_.interstitialCapSeconds) {
    // Logs once per close, however often the game retries.
    if (capNoticeFor_ != lastInterstitialClose_) {
      LOG_INFO("ADS: interstitial held back by the frequency cap for {:.1f} s more",
               settings_.interstitialCapSeconds - (now - *lastInterstitialClose_));
      capNoticeFor_ = lastInterstitialClose_;
    }
    return false;
  }
  // Showing uses up the fill, so the ad needs another LoadAd; the refusals above leave it loaded.
  ad.loaded_ = false;
  showing_ = Showing{AdKind::Interstitial, ad.shared_from_this(), now};
  ++interstitialShows_;
  LOG_INFO("ADS: showing interstitial '{}'", Escaped(ad.adUnitId()));
  Post([weak = std::weak_ptr<InterstitialAd>(showing_->interstitial)] {
    if (auto a = weak.lock(); a && !a->destroyed_) a->OnAdOpening.Raise();
  });
  return true;
}

bool AdNetwork::OpenRewarded() {
  if (!rewarded_->loaded_) return false;
  if (showing_) {
    LOG_DEBUG("ADS: rewarded video waits: another ad is on screen");
    return false;
  }
  rewarded_->loaded_ = false;
  showing_ = Showing{AdKind::Rewarded, nullptr, Now()};
  ++rewardedShows_;
  LOG_INFO("ADS: showing rewarded video '{}'", Escaped(rewarded_->adUnitId()));
  Post([this] { rewarded_->OnAdOpening.Raise(); });
  return true;
}

std::optional<AdOnScreen> AdNetwork::adOnScreen() const {
  if (!showing_) return std::nullopt;
  AdOnScreen view;
  view.kind = showing_->kind;
  if (showing_->kind == AdKind::Interstitial) {
    view.adUnitId = showing_->interstitial ? showing_->interstitial->adUnitId() : std::string();
    return view;
  }
  view.adUnitId = rewarded_->adUnitId();
  view.rewardEarned = showing_->paid;
  view.closeOffered = showing_->paid;
  // Clamped at 0 because the countdown can run out before the event stage pays.
  if (!showing_->paid)
    view.secondsLeft = float(std::max(0.0, settings_.rewardedCountdownSeconds - (Now() - showing_->openedAt)));
  return view;
}

bool AdNetwork::CloseShownAd() {
  if (!showing_) return false;
  Showing closing = std::move(*showing_);
  showing_.reset();
  if (closing.kind == AdKind::Interstitial) {
    lastInterstitialClose_ = Now();
    LOG_INFO("ADS: interstitial closed");
    // The event takes over ownership, so the ad survives until its close is heard even if the game
    // has let go of it.
    Post([ad = std::move(closing.interstitial)] {
      if (ad && !ad->destroyed_) ad->OnAdClosed.Raise();
    });
  } else {
    LOG_INFO("ADS: rewarded video closed{}", closing.paid ? "" : " before its reward");
    Post([this] { rewarded_->OnAdClosed.Raise(); });
  }
  return true;
}

bool AdNetwork::PayOutShownAd() {
  if (!showing_ || showing_->kind != AdKind::Rewarded || showing_->paid) return false;
  // Blocks a second payout and makes the close button available; the ad stays up until closed.
  showing_->paid = true;
  LOG_INFO("ADS: rewarded video paid out");
  Post([this, reward = settings_.reward] { rewarded_->OnAdRewarded.Raise(reward); });
  return true;
}

std::vector<std::shared_ptr<const BannerView>> AdNetwork::visibleBanners() const {
  std::vector<std::shared_ptr<const BannerView>> out;
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && b->visible()) out.push_back(b);
  return out;
}

void AdNetwork::InputStage(FrameLoop& loop, InputFrame& input) {
  // In the window a shown ad covers the game: only its close button can be touched.
  if (loop.headless() || !adOnScreen()) return;
  HandleAdOverlayTouches(*this, input, loop.screenSize());
  // Cleared only after the overlay has read the touches.
  input.touches.clear();
  input.keysDown.clear();
}

void AdNetwork::GuiStage(FrameLoop& loop) {
  overlay_.clear();
  if (auto ad = adOnScreen()) overlay_ = BuildAdOverlay(*ad, loop.screenSize());
}

void AdNetwork::EventStage(FrameLoop& /*loop*/) {
  const double now = Now();
  // Fills that are due; a handler may start another load, which waits its own moment.
  std::vector<PendingLoad> due;
  // Due loads are moved out before any completes, since a handler may add to loads_ during the
  // walk. The index stays put after an erase because the next entry slides into its place.
  for (std::size_t i = 0; i < loads_.size();) {
    if (loads_[i].readyAt <= now) {
      due.push_back(std::move(loads_[i]));
      loads_.erase(loads_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  for (auto& l : due) l.complete();

  if (showing_ && showing_->kind == AdKind::Rewarded && !showing_->paid &&
      now - showing_->openedAt >= settings_.rewardedCountdownSeconds)
    PayOutShownAd();

  // Events posted by handlers now are heard at the next event stage.
  std::vector<std::function<void()>> events = std::move(events_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers post
  // to it.
  events_.clear();
  for (auto& e : events) e();
}

}  // namespace engine
