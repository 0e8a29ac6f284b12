// GL copies of the content's textures, uploaded once per texture id and version and dropped when
// no frame has drawn them for a while (their owner may be gone).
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
  // Ends a frame: forgets textures unused for `keepFrames` frames.
  void EndFrame(int keepFrames = 600);
  std::size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    GlTexture texture;
    std::uint32_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
  };
  void Upload(Entry& entry, const engine::Texture& texture);
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
};

// Straight RGBA8 to premultiplied RGBA8, so linear filtering never bleeds dark fringes.
void PremultiplyRgba(std::span<const std::uint8_t> straight, std::span<std::uint8_t> out);

}  // namespace device
