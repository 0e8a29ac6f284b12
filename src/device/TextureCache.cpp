#include "device/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace device {

void PremultiplyRgba(std::span<const std::uint8_t> straight, std::span<std::uint8_t> out) {
  const std::size_t n = std::min(straight.size(), out.size()) / 4 * 4;
  for (std::size_t i = 0; i < n; i += 4) {
    const unsigned a = straight[i + 3];
    for (std::size_t c = 0; c < 3; ++c) out[i + c] = std::uint8_t((straight[i + c] * a + 127) / 255);
    out[i + 3] = std::uint8_t(a);
  }
}

GLuint TextureCache::Get(const engine::Texture& texture) {
  const std::size_t expected = std::size_t(texture.width) * std::size_t(texture.height) * 4;
  if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() < expected) {
    if (!entries_.contains(texture.id)) {
      LOG_WARN("RENDER: texture '{}' has no pixels ({}x{}, {} bytes); drawn as nothing", texture.name, texture.width,
               texture.height, texture.rgba.size());
      entries_[texture.id].lastUsedFrame = frame_;
    }
    return 0;
  }
  Entry& entry = entries_[texture.id];
  entry.lastUsedFrame = frame_;
  if (!entry.texture || entry.version != texture.version || entry.width != texture.width ||
      entry.height != texture.height)
    Upload(entry, texture);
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
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = texture.tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.version = texture.version;
  entry.width = texture.width;
  entry.height = texture.height;
  ++uploads_;
}

void TextureCache::EndFrame(int keepFrames) {
  ++frame_;
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsedFrame > std::uint64_t(keepFrames); });
}

}  // namespace device
