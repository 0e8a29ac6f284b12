/*
 * Picks the address for the configuration request anew on each call, taking the first source that
 * is set.
 */
#include "ads/ConfigEndpoint.h"

#include <cstdlib>
#include <optional>

namespace ads {

namespace {
std::optional<std::string>& commandLineUrl() {
  static std::optional<std::string> url;
  return url;
}
}  // namespace

void SetConfigUrl(std::string url) { commandLineUrl() = std::move(url); }

std::string ConfigUrl() {
  if (commandLineUrl()) return *commandLineUrl();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("HUNTER_CONFIG_URL"); env && *env) return env;
  return std::string(kDefaultConfigUrl);
}

}  // namespace ads
