/*
 * Keeps one table of 32 layer names for the whole process and converts between names, numbers and
 * bit masks. A name set through SetLayerName is seen by every later lookup, so scenes must set
 * theirs before building masks from them.
 */
#include "platform/core/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[std::size_t(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[std::size_t(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    LOG_WARN("PHYSICS: layer {} is outside 0 to 31; name '{}' not set", layer, name);
    return;
  }
  Names()[std::size_t(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Each known name adds its bit: "Water" and "UI" give 16 | 32 = 48.
  int bits = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0)
      LOG_WARN("PHYSICS: no layer is named '{}'; left out of the mask", n);
    else
      bits |= Bit(layer);
  }
  return bits;
}

}  // namespace engine
