// The audio requests of one frame, queued for the device's mixer and kept for tests headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Math.h"

namespace engine {

enum class AudioOp { Play, PlayOneShot, Stop, Pause, SetParams, Release };

struct AudioCommand {
  AudioOp op = AudioOp::Play;
  std::uint64_t sourceId = 0;
  const AudioClip* clip = nullptr;
  float volume = 1.0f;  // source volume, times the one-shot's volume scale for PlayOneShot
  float pitch = 1.0f;
  bool loop = false;
  Vector3 position;
  bool spatial = false;
};

// Engine-wide queue: components push, the device drains once a frame.
class AudioBus {
 public:
  void Push(const AudioCommand& c) {
    pending_.push_back(c);
    ++total_;
    if (recordHistory_) history_.push_back(c);
  }
  // The device takes the frame's commands; the null device drops them.
  std::vector<AudioCommand>& pending() { return pending_; }
  void ClearPending() { pending_.clear(); }
  // Everything requested since start (for tests and the automation script).
  const std::vector<AudioCommand>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  void SetRecordHistory(bool on) { recordHistory_ = on; }
  std::uint64_t total() const { return total_; }

  Vector3 listenerPosition;
  Vector3 listenerForward{0, 0, 1};
  float listenerVolume = 1.0f;

 private:
  std::vector<AudioCommand> pending_;
  std::vector<AudioCommand> history_;
  bool recordHistory_ = true;
  std::uint64_t total_ = 0;
};

}  // namespace engine
