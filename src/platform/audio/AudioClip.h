// A sound made by the content folder: signed 16-bit PCM, interleaved channels.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound's samples read in pieces from the first one on.
class SampleReader {
 public:
  virtual ~SampleReader() = default;
  // Fills `out` with the next interleaved samples; fewer than asked only at the end (or on a
  // broken file, which logs why).
  virtual std::size_t Read(std::span<std::int16_t> out) = 0;
};

// Where a sound's samples can be had when they are not in memory: a baked file. Main thread only.
class SampleSource {
 public:
  virtual ~SampleSource() = default;
  // Every sample; empty when they cannot be read.
  virtual std::vector<std::int16_t> Read() = 0;
  // A reader from the first sample; nullptr when the file cannot be read.
  virtual std::unique_ptr<SampleReader> Open() = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  // With a `source` they may be empty until asked for (Samples), and given back once the sound
  // device holds its own copy.
  mutable std::vector<std::int16_t> samples;
  std::shared_ptr<SampleSource> source;
  // The length in frames of a sound read from a source, while its samples are not here.
  std::size_t sourceFrames = 0;
  // Played in pieces from its source (long music and ambience): never held whole.
  bool streamed = false;
  std::uint64_t id = NextId();

  std::size_t frames() const {
    if (samples.empty()) return sourceFrames;
    return channels > 0 ? samples.size() / std::size_t(channels) : 0;
  }
  float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }

  // The samples, read from the source first when they are not in memory.
  const std::vector<std::int16_t>& Samples() const {
    if (samples.empty() && source) samples = source->Read();
    return samples;
  }
  // Frees the samples when the source can give them again (the sound device keeps its own copy).
  void ReleaseSamples() const {
    if (source) std::vector<std::int16_t>().swap(samples);
  }

  // Sounds, pictures and meshes are made on worker threads too.
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next = 1;
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace engine
