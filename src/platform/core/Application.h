// Opening an address with the desktop's opener, and quitting.
#pragma once

#include <string_view>

namespace engine {

class Application {
 public:
  // Only http and https addresses are handed on; every request is recorded.
  static void OpenURL(std::string_view url);
  static void Quit();
  static bool isMobilePlatform() { return false; }
};

// Checks an address before it is opened: http or https, no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
