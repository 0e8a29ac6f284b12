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
  // Ends a frame: forgets textures unused for `keepFrames` frames, and while the cache holds more
  // than `budgetBytes`, the ones longest unused (not this frame's): a screen left behind does not
  // keep its pictures on the GPU. A forgotten baked picture is read from its file again if needed.
  void EndFrame(int keepFrames = 300, std::size_t budgetBytes = kDefaultBudgetBytes);
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

  // A screen's pictures with their mipmaps fit many times over (a full-frame picture is 9 MB).
  static constexpr std::size_t kDefaultBudgetBytes = 48u << 20;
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
