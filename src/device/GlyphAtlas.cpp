/*
 * Looks glyphs up by face, size and codepoint, and on a miss rasterises, places and queues them
 * for upload. When one does not fit, new glyphs are refused until the next BeginFrame empties the
 * atlas, so regions handed out earlier in the frame stay valid. BeginFrame must therefore come
 * before a frame's first Find.
 */
#include "device/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace device {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from picking up a neighbour
}

GlyphAtlas::GlyphAtlas(int size, int largest) : size_(size), largest_(std::max(size, largest)) {}

void GlyphAtlas::Clear() {
  // Queued uploads go too: their positions are about to be given to other glyphs.
  uploads_.clear();
  glyphs_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
}

void GlyphAtlas::BeginFrame() {
  if (!overflowed_) return;
  if (size_ < largest_) {
    size_ = std::min(size_ * 2, largest_);
    LOG_INFO("TEXT: glyph atlas full; starting it afresh at {}x{}", size_, size_);
  } else {
    LOG_INFO("TEXT: glyph atlas full; starting it afresh");
  }
  Clear();
  overflowed_ = false;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > size_ || h > size_) return false;
  // The lowest shelf that fits with little waste, else a new shelf.
  Shelf* best = nullptr;
  // A glyph needing height 21 accepts shelves from 21 to 33 high, so small glyphs do not use up
  // tall shelves.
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
  // Glyphs already placed are still found above; only new ones are refused.
  if (overflowed_) return nullptr;

  engine::GlyphBitmap bitmap = font.Glyph(codepoint, float(pixels));
  AtlasGlyph glyph;
  glyph.offsetX = bitmap.bearingX;
  glyph.offsetY = bitmap.bearingY;
  // Blanks are stored with an empty region, taking no room and rasterised just once.
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      overflowed_ = true;
      return nullptr;
    }
    glyph.x = x;
    glyph.y = y;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    // The blank ring falls on padding only: this glyph's own right and below, its left
    // neighbour's right, and the shelf above's last row, below any ink there.
    AtlasUpload up;
    // A 10-wide glyph at x = 11 uploads columns 10 to 21, 12 in all; at the atlas edge the ring is
    // cut off.
    up.x = std::max(x - 1, 0);
    up.y = std::max(y - 1, 0);
    up.width = std::min(x + bitmap.width + 1, size_) - up.x;
    up.height = std::min(y + bitmap.height + 1, size_) - up.y;
    up.coverage.assign(std::size_t(up.width) * std::size_t(up.height), 0);
    for (int row = 0; row < bitmap.height; ++row)
      std::memcpy(&up.coverage[std::size_t(y - up.y + row) * std::size_t(up.width) + std::size_t(x - up.x)],
                  &bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width)], std::size_t(bitmap.width));
    uploads_.push_back(std::move(up));
  }
  // Map growth does not move its elements, so the pointer holds until the atlas is emptied.
  return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace device
