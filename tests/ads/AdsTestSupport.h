// A headless engine with the ad manager's statics reset and the configuration endpoint pointed at
// the loopback, so no test ever reaches out of the machine.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/ConfigEndpoint.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/LocalHttpServer.h"

namespace testsupport {

inline std::string RefusedConfigUrl() {
  return "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/ads";
}

class AdsEngine {
 public:
  explicit AdsEngine(const std::string& configUrl = RefusedConfigUrl()) {
    GoogleMobileAdsDemoScript::ResetStatics();
    ads::SetConfigUrl(configUrl);
  }
  ~AdsEngine() {
    eng_.reset();
    GoogleMobileAdsDemoScript::ResetStatics();
  }
  AdsEngine(const AdsEngine&) = delete;
  AdsEngine& operator=(const AdsEngine&) = delete;

  HeadlessEngine& eng() { return *eng_; }
  engine::AdNetwork& net() { return engine::AdNetwork::current(); }

  GoogleMobileAdsDemoScript& CreateManager() {
    engine::GameObject& obj = engine::GameObject::Create("GoogleMobileAdsDemoScript");
    return obj.AddComponent<GoogleMobileAdsDemoScript>("scene-app", "scene-banner", "scene-interstitial",
                                                       "scene-reward");
  }

  void Frames(int n) { eng_->Frames(n); }
  void Seconds(double s) { eng_->Frames(int(s * 60) + 1); }
  // Lets every pending fill arrive.
  void Settle() { eng_->Frames(int(net().settings().loadSeconds * 60) + 2); }

  // Frames with a breath between them, for replies from the local server's thread (bounded).
  template <class Done>
  bool RunUntil(Done done, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      eng_->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The configuration routine has handled its reply.
  bool ConfigHandled(const GoogleMobileAdsDemoScript& m) {
    return RunUntil([&] { return !m.hasRoutines(); });
  }

 private:
  std::unique_ptr<HeadlessEngine> eng_ = std::make_unique<HeadlessEngine>();
};

}  // namespace testsupport
