/*
 * Fills in the page addresses, taking each from its environment variable or else from a built-in
 * default.
 */
#include "menus/StoreAddresses.h"

#include <cstdlib>

namespace menus {

namespace {
constexpr const char* kGamePage = "https://play.google.com/store/apps/details?id=com.wildhunter.sniper3d";
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=wildhunter.studio";

// A variable that is set but empty counts as unset. The result is a copy, so it does not depend on
// getenv's storage afterwards.
std::string Setting(const char* env, const char* fallback) {
  const char* v = std::getenv(env);
  return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

StoreAddresses StoreAddresses::FromSettings() {
  StoreAddresses a;
  a.exitDialogueStore = Setting("HUNTER_EXIT_STORE_URL", kGamePage);
  // The menu's one rate button opens the game's store page.
  a.rating = Setting("HUNTER_RATE_URL", kGamePage);
  a.developer = Setting("HUNTER_DEVELOPER_URL", kDeveloperPage);
  return a;
}

}  // namespace menus
