// The audio requests of one frame, queued for the device's mixer and kept for tests headless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Math.h"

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
class AudioBus final : public EngineSystem {
 public:
  // The running engine's bus.
  static AudioBus& current() { return Running<AudioBus>(); }

  void Push(const AudioCommand& c) {
    pending_.push_back(c);
    ++total_;
    if (recordHistory_) {
      // Bounded for long sessions in the window: the oldest half goes when it is full.
      if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + std::ptrdiff_t(kHistoryLimit / 2));
      history_.push_back(c);
    }
  }
  // The device takes the frame's commands as it presents; what it leaves (headless) is dropped.
  std::vector<AudioCommand>& pending() { return pending_; }
  void ClearPending() { pending_.clear(); }
  void AfterPresent(FrameLoop&) override { ClearPending(); }
  static constexpr std::size_t kHistoryLimit = 8192;
  // What was requested since start, the latest kHistoryLimit at most (tests, automation script).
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
