/*
 * Reads a size strictly: the text is cut at its first x, and one bad side rejects the whole.
 */
#include "app/LaunchOptions.h"

#include <charconv>

namespace app {

std::optional<engine::ScreenSize> ParseScreenSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view digits) -> std::optional<int> {
    int v = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The pointer test refuses trailing text: "10x20x30" leaves "20x30" as the second side, where
    // parsing stops at the x.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || v < 1 || v > 16384)
      return std::nullopt;
    return v;
  };
  auto w = side(text.substr(0, x));
  auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return engine::ScreenSize{*w, *h};
}

}  // namespace app
