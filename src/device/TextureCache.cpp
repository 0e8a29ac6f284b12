/*
 * Keeps premultiplied GL copies of pictures, keyed by texture id, and evicts those no longer
 * drawn. Get returns a current copy straight away, or reads the pixels, uploads them and lets the
 * source release its own. Each Get stamps the entry with the current frame, and EndFrame uses
 * those stamps to pick what to drop before moving the frame on. An entry without a GL texture
 * remembers a picture that had no pixels.
 */
#include "device/TextureCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"

namespace device {

void PremultiplyRgba(std::span<const std::uint8_t> straight, std::span<std::uint8_t> out) {
  // Works on whole pixels present in both spans; leftover bytes are ignored.
  const std::size_t n = std::min(straight.size(), out.size()) / 4 * 4;
  for (std::size_t i = 0; i < n; i += 4) {
    const unsigned a = straight[i + 3];
    // Adding 127 rounds to nearest: 3 at alpha 128 is 384 / 255, about 1.5, and becomes 2 instead
    // of 1.
    for (std::size_t c = 0; c < 3; ++c) out[i + c] = std::uint8_t((straight[i + c] * a + 127) / 255);
    out[i + 3] = std::uint8_t(a);
  }
}

GLuint TextureCache::Get(const engine::Texture& texture) {
  const std::size_t expected = std::size_t(texture.width) * std::size_t(texture.height) * 4;
  if (auto it = entries_.find(texture.id); it != entries_.end()) {
    Entry& known = it->second;
    known.lastUsedFrame = frame_;
    // A new version or size falls through to a fresh upload into the same entry.
    if (known.texture && known.version == texture.version && known.width == texture.width &&
        known.height == texture.height)
      return known.texture.get();
    // Already found without pixels: not read again every frame.
    if (!known.texture && texture.rgba.size() < expected) return 0;
  }
  // Must run before Upload, which reads texture.rgba directly.
  const std::vector<std::uint8_t>& pixels = texture.Pixels();
  if (texture.width <= 0 || texture.height <= 0 || pixels.size() < expected) {
    // Warns once: the entry made here keeps later calls quiet until it is evicted.
    if (!entries_.contains(texture.id)) {
      LOG_WARN("RENDER: texture '{}' has no pixels ({}x{}, {} bytes); drawn as nothing", texture.name, texture.width,
               texture.height, pixels.size());
      entries_[texture.id].lastUsedFrame = frame_;
    }
    return 0;
  }
  Entry& entry = entries_[texture.id];
  entry.lastUsedFrame = frame_;
  Upload(entry, texture);
  // The GL copy is the one drawn from: a picture that can be read again frees its own.
  texture.ReleasePixels();
  return entry.texture.get();
}

void TextureCache::Upload(Entry& entry, const engine::Texture& texture) {
  std::vector<std::uint8_t> premultiplied(texture.rgba.size());
  PremultiplyRgba(texture.rgba, premultiplied);
  if (!entry.texture) entry.texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  // Builds the smaller levels from the one just sent, so it has to follow glTexImage2D on each
  // upload.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = texture.tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.version = texture.version;
  entry.width = texture.width;
  entry.height = texture.height;
  // Takes off the size of the previous upload, so a changed picture is not counted twice.
  bytes_ -= entry.bytes;
  // A full mipmap chain adds about a third: 256 by 256 is 262144 bytes alone and 349525 with its
  // levels.
  entry.bytes = std::size_t(texture.width) * std::size_t(texture.height) * 4 * 4 / 3;
  bytes_ += entry.bytes;
  ++uploads_;
}

void TextureCache::EndFrame(int keepFrames, std::size_t idleBudgetBytes) {
  auto forget = [this](auto it) {
    bytes_ -= it->second.bytes;
    return entries_.erase(it);
  };
  std::vector<std::pair<std::uint64_t, std::uint64_t>> idle;  // last used, id
  std::size_t idleBytes = 0;
  // Entries used this frame are exempt from the budget, and those without pixels have nothing to
  // free.
  for (const auto& [id, entry] : entries_)
    if (entry.lastUsedFrame != frame_ && entry.bytes > 0) {
      idle.emplace_back(entry.lastUsedFrame, id);
      idleBytes += entry.bytes;
    }
  if (idleBytes > idleBudgetBytes) {
    // Pairs sort by last use and then by id, so the longest unused go first.
    std::sort(idle.begin(), idle.end());
    for (const auto& [lastUsed, id] : idle) {
      if (idleBytes <= idleBudgetBytes) break;
      auto it = entries_.find(id);
      // The size must be read before forget erases the entry.
      idleBytes -= it->second.bytes;
      forget(it);
    }
  }
  // Stepping on first gives an entry drawn this frame an age of 1. With keepFrames 300, one last
  // used in frame 10 goes at the end of frame 310. The sweep also takes entries without pixels, so
  // their pictures get looked at again.
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsedFrame > std::uint64_t(keepFrames) ? forget(it) : std::next(it);
}

}  // namespace device
