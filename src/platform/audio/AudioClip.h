// A sound made by the content folder: signed 16-bit PCM, interleaved channels.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  std::uint64_t id = NextId();

  float length() const {
    return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(channels) / float(sampleRate) : 0.0f;
  }
  // Sounds, pictures and meshes are made on worker threads too.
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next = 1;
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace engine
