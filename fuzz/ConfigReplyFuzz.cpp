// Feeds arbitrary replies to the remote ad configuration reader and checks that every decision
// agrees with what the reply says. The first byte picks the transport outcome, the HTTP status
// and the run's draw; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/ConfigReply.h"

namespace {

void Require(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool transportOk = (mode & 1) == 0;
  const double draw = double(mode >> 2) / 64.0;

  engine::WebResponse reply;
  reply.transportOk = transportOk;
  reply.status = (mode & 2) ? 500 : 200;
  if (transportOk)
    reply.body = std::string(body);
  else
    reply.error = std::string(body);

  int draws = 0;
  const ads::ConfigDecision d = ads::DecideConfig(reply, [&] {
    ++draws;
    return draw;
  });

  std::string error;
  const auto parsed = ads::ParseTemperatures(body, error);
  switch (d.outcome) {
    case ads::ConfigOutcome::NetworkError:
      Require(!transportOk && d.error == reply.error && draws == 0);
      break;
    case ads::ConfigOutcome::Rejected:
      Require(transportOk && !parsed && !d.error.empty() && d.error.size() < 256 && draws == 0);
      break;
    case ads::ConfigOutcome::AdsOff:
      Require(transportOk && parsed && !parsed->tremvale.ads && draws == 0);
      break;
    case ads::ConfigOutcome::NotDrawn:
      Require(transportOk && parsed && parsed->tremvale.ads && !(draw < parsed->tremvale.rate) && draws == 1);
      break;
    case ads::ConfigOutcome::Apply: {
      Require(transportOk && parsed && draws == 1);
      const Tremvale& v = parsed->tremvale;
      Require(v.ads && draw < v.rate);
      Require(d.config.id == v.id && d.config.banner == v.banner && d.config.interstitial == v.interstitial &&
              d.config.reward == v.reward && d.config.stopAds == v.stopAds);
      break;
    }
  }
  return 0;
}
