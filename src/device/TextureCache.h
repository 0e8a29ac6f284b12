// GL copies of the content's textures, uploaded once per texture id and version and dropped soon
// after frames stop drawing them (their screen was left, their owner may be gone).
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "device/GlObjects.h"
#include "platform/render/Texture.h"

namespace device {

class TextureCache {
 public:
  // The GL texture for this picture, uploading it when new or changed; 0 for an empty picture.
  GLuint Get(const engine::Texture& texture);
  // Ends a frame: the pictures it drew stay; the others (a screen left: the briefing once its hunt
  // starts, the last scene's backdrop) are kept only while they add up to `idleBudgetBytes`, the
  // longest unused going first, and none unused for `keepFrames` frames. A forgotten baked picture
  // is read from its file again if needed.
  void EndFrame(int keepFrames = 300, std::size_t idleBudgetBytes = kIdleBudgetBytes);
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

  // A screen's other button looks fit many times over; a full-frame picture (4-7 MB) does not.
  static constexpr std::size_t kIdleBudgetBytes = 4u << 20;
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    GlTexture texture;
    std::uint32_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
    std::size_t bytes = 0;  // with the mipmaps
  };
  void Upload(Entry& entry, const engine::Texture& texture);
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
  std::size_t bytes_ = 0;
};

// Straight RGBA8 to premultiplied RGBA8, so linear filtering never bleeds dark fringes.
void PremultiplyRgba(std::span<const std::uint8_t> straight, std::span<std::uint8_t> out);

}  // namespace device
