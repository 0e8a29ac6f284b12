// Layers 0 to 31 and the bit masks that ray casts take. Layer 2 is "Ignore Raycast" (left out of
// the default mask), layer 4 is "Water"; scenes may name their own layers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = ~0;

  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kWaterLayer = 4;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: a mask is an int, as in scene data
  constexpr operator int() const { return value; }

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1) != 0; }
  static constexpr int Bit(int layer) { return layer >= 0 && layer < 32 ? int(1u << unsigned(layer)) : 0; }
  // Every layer except the given ones.
  static constexpr int AllExcept(std::initializer_list<int> layers) {
    int bits = kAllLayers;
    for (int l : layers) bits &= ~Bit(l);
    return bits;
  }

  // Layer names: the built-in ones, and any a scene gives with SetLayerName. -1 / "" when unknown.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
