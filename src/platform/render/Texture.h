// A picture made by the content folder: RGBA8 pixels, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row is the top row
  // Identifies the picture to the device's upload cache; bump `version` after changing pixels.
  std::uint64_t id = NextId();
  std::uint32_t version = 0;
  // Repeats across a surface (the ground's detail, the clouds) instead of stopping at its edge.
  bool tiles = false;

  Texture() = default;
  Texture(std::string name_, int w, int h) : name(std::move(name_)), width(w), height(h), rgba(std::size_t(w) * h * 4) {}
  std::uint8_t* pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }

  static std::uint64_t NextId() {
    static std::uint64_t next = 1;
    return next++;
  }
};

}  // namespace engine
