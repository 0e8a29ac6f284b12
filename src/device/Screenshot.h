// Frame captures: the drawn framebuffer read back, turned top row first, written as PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace device {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows from the top
};

// OpenGL reads rows from the bottom; images keep them from the top.
void FlipRows(std::span<std::uint8_t> pixels, int width, int height, int bytesPerPixel = 4);
// The current read framebuffer, opaque, rows from the top.
RgbaImage ReadFramebuffer(int width, int height);
// False (and one log line) when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace device
