// Reading the remote ad configuration and deciding what a finished request does to this run.
// Pure functions: the manager logs and applies the outcome.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ads/Temperatures.h"
#include "platform/net/WebResponse.h"

namespace ads {

// Maps a reply body onto the records. On a body that is not JSON, lacks the "tremvale" object or
// has a member of the wrong type: nullopt, with the reason in `error`.
std::optional<Temperatures> ParseTemperatures(std::string_view body, std::string& error);

enum class ConfigOutcome {
  NetworkError,  // nothing reached us; `error` holds the transport's text
  Rejected,      // the body could not be read; `error` says why
  AdsOff,        // "ads" is false
  NotDrawn,      // this run's draw was not below "rate"
  Apply,         // take `config`
};

struct ConfigDecision {
  ConfigOutcome outcome = ConfigOutcome::Rejected;
  std::string error;
  Tremvale config;
};

// An HTTP error status is not a failure: its body is read like any other. `draw` is asked for
// one uniform number in [0, 1) only when the switch is on.
ConfigDecision DecideConfig(const engine::WebResponse& reply, const std::function<double()>& draw);

// A fresh generator's uniform draw in [0, 1); never returns 1.
double FreshUniformDraw();

}  // namespace ads
