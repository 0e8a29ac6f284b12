// The persistent integer store under case-sensitive keys; 0 when absent.
#pragma once

#include <string_view>

namespace engine {

class PrefsStore {
 public:
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
};

}  // namespace engine
