// The store and developer page addresses the main menu opens: build settings, each overridable
// by an environment variable of the same purpose.
#pragma once

#include <string>

namespace menus {

struct StoreAddresses {
  std::string exitDialogueStore;  // the yes button of the exit dialogue
  std::string rating;             // the rate button of the menu screen
  std::string developer;          // the more button of the menu screen

  // Defaults, with HUNTER_EXIT_STORE_URL, HUNTER_DEVELOPER_URL and HUNTER_RATE_URL taking
  // precedence when set.
  static StoreAddresses FromSettings();
};

}  // namespace menus
