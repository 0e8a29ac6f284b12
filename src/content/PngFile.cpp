/*
 * Encodes an RGBA8 texture to PNG bytes in memory through stb_image_write; the file writer builds
 * on that, so both share one size check.
 */
#include "content/PngFile.h"

#include <stb_image_write.h>

#include <fstream>

#include "platform/core/Log.h"

namespace content {

std::vector<std::uint8_t> EncodePng(const engine::Texture& t) {
  std::vector<std::uint8_t> out;
  // The cast keeps the product out of int arithmetic. Surplus pixels are accepted, too few give an
  // empty result.
  if (t.width <= 0 || t.height <= 0 || t.rgba.size() < std::size_t(t.width) * t.height * 4) return out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    auto* begin = static_cast<std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
  };
  if (!stbi_write_png_to_func(append, &out, t.width, t.height, 4, t.rgba.data(), t.width * 4)) out.clear();
  return out;
}

bool WritePng(const engine::Texture& t, const std::string& path) {
  std::vector<std::uint8_t> png = EncodePng(t);
  if (png.empty()) {
    LOG_ERROR("CONTENT: cannot encode texture '{}' ({}x{}) as PNG", t.name, t.width, t.height);
    return false;
  }
  // Encoding comes first, so a texture that fails leaves an existing file untouched.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  if (!out) {
    LOG_ERROR("CONTENT: cannot write PNG '{}'", path);
    return false;
  }
  return true;
}

}  // namespace content
