// A picture made by the content folder: RGBA8 pixels, rows from the top.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where a picture's pixels can be had when they are not in memory: a baked file, perhaps being
// decoded on another thread already. Main thread only.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  // The pixels, waiting for a decode in progress; empty when they cannot be read.
  virtual std::vector<std::uint8_t> Read() = 0;
  // Starts reading them ahead of need.
  virtual void Prefetch() {}
};

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // width * height * 4 bytes, first row is the top row. With a `source` it may be empty until the
  // pixels are asked for (Pixels), and given back once the device holds its own copy.
  mutable std::vector<std::uint8_t> rgba;
  std::shared_ptr<PixelSource> source;
  // Identifies the picture to the device's upload cache; bump `version` after changing pixels.
  std::uint64_t id = NextId();
  std::uint32_t version = 0;
  // Repeats across a surface (the ground's detail, the clouds) instead of stopping at its edge.
  bool tiles = false;

  Texture() = default;
  Texture(std::string name_, int w, int h) : name(std::move(name_)), width(w), height(h), rgba(std::size_t(w) * h * 4) {}
  std::uint8_t* pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }

  // The pixels, read from the source first when they are not in memory.
  const std::vector<std::uint8_t>& Pixels() const {
    if (rgba.empty() && source) rgba = source->Read();
    return rgba;
  }
  // Frees the pixels when the source can give them again (the device keeps its own copy).
  void ReleasePixels() const {
    if (source) std::vector<std::uint8_t>().swap(rgba);
  }

  // Sounds, pictures and meshes are made on worker threads too.
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next = 1;
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace engine
