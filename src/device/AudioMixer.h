// Plays the engine's audio commands through OpenAL Soft: one AL source per engine source, pooled
// sources for one-shots, one buffer per clip (a long clip streamed from its file), one listener. With no sound device it mixes into
// OpenAL Soft's null output (or a silent loopback device) so everything else behaves the same.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"

namespace device {

enum class AudioOutput { None, Speakers, Silent };

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  AudioOutput output() const;
  // Carries out the frame's commands in order and places the listener; `realSeconds` is the
  // frame's wall-clock length (advances a silent mixer).
  void Apply(std::span<const engine::AudioCommand> commands, const engine::AudioBus& listener, double realSeconds);

  // For tests and diagnostics: the AL source of an engine source (0 if none), sounds now audible.
  unsigned alSourceOf(std::uint64_t engineSourceId) const;
  std::vector<unsigned> oneShotSourcesOf(std::uint64_t engineSourceId) const;
  int playingCount() const;
  std::size_t bufferCount() const;
  std::size_t sourceCount() const;

  static constexpr int kOneShotVoices = 24;
  // A streamed clip plays from this many queued pieces, each this fraction of a second: frames up
  // to 1.5 s long never leave it without sound.
  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamPiecesPerSecond = 2;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace device
