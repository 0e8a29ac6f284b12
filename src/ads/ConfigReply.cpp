/*
 * Turns a finished web request into a decision about this run's ads. DecideConfig checks the
 * transport first, then has ParseTemperatures read the body, then looks at the switch, and draws a
 * random number only if all of that passed. Parsing is all or nothing: one member of the wrong
 * type rejects the whole reply.
 */
#include "ads/ConfigReply.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace ads {

namespace {

using nlohmann::json;

// Parser messages can quote a long token; a log line needs only the start.
std::string Brief(std::string text) {
  constexpr std::size_t kMax = 160;
  if (text.size() > kMax) {
    text.resize(kMax);
    text += "...";
  }
  return text;
}

// The ReadMember overloads share one contract: an absent member succeeds and leaves `out` alone,
// so its default stands, while a wrong type fails with a reason in `error`. A JSON null is a wrong
// type, and so is the number 1 for a boolean.
bool ReadMember(const json& obj, const char* name, bool& out, std::string& error) {
  const auto it = obj.find(name);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + name + "\" is not a boolean";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadMember(const json& obj, const char* name, double& out, std::string& error) {
  const auto it = obj.find(name);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + name + "\" is not a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadMember(const json& obj, const char* name, std::optional<bool>& out, std::string& error) {
  // Read through a plain bool so that `out` is filled only after success; an absent member leaves
  // it empty, which differs from false.
  bool value = false;
  if (obj.find(name) == obj.end()) return true;
  if (!ReadMember(obj, name, value, error)) return false;
  out = value;
  return true;
}

bool ReadMember(const json& obj, const char* name, std::optional<std::string>& out, std::string& error) {
  const auto it = obj.find(name);
  if (it == obj.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + name + "\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<Temperatures> ParseTemperatures(std::string_view body, std::string& error) {
  json root;
  try {
    root = json::parse(body);
  } catch (const json::exception& e) {
    error = "not JSON: " + Brief(e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  const auto node = root.find("tremvale");
  if (node == root.end() || !node->is_object()) {
    error = "no \"tremvale\" object";
    return std::nullopt;
  }
  Temperatures t;
  Tremvale& v = t.tremvale;
  // The chain stops at the first failure, so `error` names the first bad member in this order.
  const bool ok = ReadMember(*node, "ads", v.ads, error) && ReadMember(*node, "rate", v.rate, error) &&
                  ReadMember(*node, "id", v.id, error) && ReadMember(*node, "banner", v.banner, error) &&
                  ReadMember(*node, "interstitial", v.interstitial, error) &&
                  ReadMember(*node, "reward", v.reward, error) &&
                  ReadMember(*node, "stopAds", v.stopAds, error);
  if (!ok) return std::nullopt;
  return t;
}

ConfigDecision DecideConfig(const engine::WebResponse& reply, const std::function<double()>& draw) {
  ConfigDecision d;
  if (!reply.transportOk) {
    d.outcome = ConfigOutcome::NetworkError;
    d.error = reply.error;
    return d;
  }
  auto parsed = ParseTemperatures(reply.body, d.error);
  if (!parsed) {
    d.outcome = ConfigOutcome::Rejected;
    return d;
  }
  d.config = std::move(parsed->tremvale);
  if (!d.config.ads) {
    d.outcome = ConfigOutcome::AdsOff;
    return d;
  }
  // An empty `draw` falls back to the real generator; passing a function makes the outcome
  // predictable.
  const double x = draw ? draw() : FreshUniformDraw();
  // The comparison is strict. With a rate of 0.25, a draw of 0.1 applies and 0.25 does not; a rate
  // of 0 applies to no run, and a rate of 1 to every run, since draws stay below 1.
  d.outcome = x < d.config.rate ? ConfigOutcome::Apply : ConfigOutcome::NotDrawn;
  return d;
}

double FreshUniformDraw() {
  std::random_device seed;
  // Two draws fill the upper and lower halves of the 64-bit seed.
  std::mt19937_64 gen((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  // 53 random bits scaled by 2^-53: exactly uniform on [0, 1), never 1.
  return static_cast<double>(gen() >> 11) * 0x1.0p-53;
}

}  // namespace ads
