// How a surface is drawn: a shader by name, a main colour, an optional texture and named colour
// and number properties ("_Tint" on a sky, "_Color" on a body). Renderers share a material or own
// a copy; changing a shared material changes every renderer that uses it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

// The shaders the device knows: lit surfaces, unlit, vertex-coloured terrain, water, sky,
// billboard particles.
enum class ShaderKind { Lit, Unlit, Terrain, Water, Skybox, Particle };

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::white();
  const Texture* texture = nullptr;
  bool transparent = false;
  bool doubleSided = false;
  std::map<std::string, Color, std::less<>> colors;  // e.g. "_Tint"
  std::map<std::string, float, std::less<>> floats;

  // "_Color" is the main colour, like the usual engines.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  bool HasProperty(std::string_view property) const;
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float v) { floats[std::string(property)] = v; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
