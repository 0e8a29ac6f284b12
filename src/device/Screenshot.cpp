/*
 * Captures the framebuffer into an image in memory and saves such an image as a PNG file.
 * ReadFramebuffer fetches the pixels, has FlipRows put them in top-down order and makes them
 * opaque; WritePng encodes the result in memory and then moves it into place through a temporary
 * file. Failures come back as an empty image or as false, and WritePng refuses an empty image, so
 * the two can be chained without a check between them.
 */
#include "device/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace device {

void FlipRows(std::span<std::uint8_t> pixels, int width, int height, int bytesPerPixel) {
  const std::size_t stride = std::size_t(width) * std::size_t(bytesPerPixel);
  // A buffer too short for the given size is left untouched.
  if (pixels.size() < stride * std::size_t(height)) return;
  // The two rows move towards each other and stop at the middle: of 5 rows, 0 and 4 swap, then 1
  // and 3, and row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + std::ptrdiff_t(stride * std::size_t(top)),
                     pixels.begin() + std::ptrdiff_t(stride * std::size_t(top + 1)),
                     pixels.begin() + std::ptrdiff_t(stride * std::size_t(bottom)));
}

RgbaImage ReadFramebuffer(int width, int height) {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
  // Rows must follow one another without padding, since FlipRows and the PNG encoder count on a
  // stride of width * 4.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  FlipRows(image.pixels, width, height);
  // The window's alpha channel means nothing to a viewer of the file.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
    LOG_ERROR("SCREENSHOT: nothing to write to '{}'", engine::Escaped(path));
    return false;
  }
  std::vector<unsigned char> png;
  // The encoder may hand over its output in several pieces, so each is appended. It takes a plain
  // function pointer, which rules out a capture; the vector travels through the context argument.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    LOG_ERROR("SCREENSHOT: PNG encoding failed for '{}'", engine::Escaped(path));
    return false;
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  const std::string partial = path + ".part";
  {
    // The stream lives in its own block so that it is closed before the rename below.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
      LOG_ERROR("SCREENSHOT: cannot write '{}'", engine::Escaped(path));
      std::error_code ec;
      // The error_code form does not throw; a leftover that cannot be removed does not change the
      // result.
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::error_code ec;
  // Replaces a file already at the target path.
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    LOG_ERROR("SCREENSHOT: cannot write '{}': {}", engine::Escaped(path), ec.message());
    // Reuses ec, so the rename's message has to be logged before this.
    std::filesystem::remove(partial, ec);
    return false;
  }
  LOG_INFO("SCREENSHOT: wrote '{}' ({}x{})", engine::Escaped(path), image.width, image.height);
  return true;
}

}  // namespace device
