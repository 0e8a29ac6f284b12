#include "device/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace device {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from picking up a neighbour
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(std::size_t(size) * std::size_t(size), 0) {}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(0));
  glyphs_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  dirtyBegin_ = 0;
  dirtyEnd_ = size_;
}

void GlyphAtlas::BeginFrame() {
  if (!overflowed_) return;
  LOG_INFO("TEXT: glyph atlas full; starting it afresh");
  Clear();
  overflowed_ = false;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > size_ || h > size_) return false;
  // The lowest shelf that fits with little waste, else a new shelf.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (s.height >= h && s.height <= h + h / 2 + 2 && size_ - s.usedWidth >= w && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (nextShelfY_ + h > size_) return false;
    shelves_.push_back({nextShelfY_, h, 0});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  x = best->usedWidth;
  y = best->y;
  best->usedWidth += w;
  return true;
}

const AtlasGlyph* GlyphAtlas::Find(int faceIndex, const engine::Font& font, int pixels, char32_t codepoint) {
  const std::uint64_t key = Key(faceIndex, pixels, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (overflowed_) return nullptr;

  engine::GlyphBitmap bitmap = font.Glyph(codepoint, float(pixels));
  AtlasGlyph glyph;
  glyph.offsetX = bitmap.bearingX;
  glyph.offsetY = bitmap.bearingY;
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      overflowed_ = true;
      return nullptr;
    }
    for (int row = 0; row < bitmap.height; ++row)
      std::memcpy(&pixels_[std::size_t(y + row) * std::size_t(size_) + std::size_t(x)],
                  &bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width)], std::size_t(bitmap.width));
    glyph.x = x;
    glyph.y = y;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    if (!dirty()) {
      dirtyBegin_ = y;
      dirtyEnd_ = y + bitmap.height;
    } else {
      dirtyBegin_ = std::min(dirtyBegin_, y);
      dirtyEnd_ = std::max(dirtyEnd_, y + bitmap.height);
    }
  }
  return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace device
