// Captions made of a text and a number, as the screens show them ("Level 7", " $4000").
#pragma once

#include <string>
#include <string_view>

namespace menus {

// Built by appending: GCC 12 warns falsely about `"text" + std::to_string(n)` at -O3.
inline std::string WithNumber(std::string_view before, int number, std::string_view after = {}) {
  std::string s(before);
  s += std::to_string(number);
  s += after;
  return s;
}

}  // namespace menus
