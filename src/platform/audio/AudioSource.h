// A sound emitter on an object; its requests go to the engine's audio bus. Headless, the source
// still knows whether it is playing from the clip length, so game logic behaves the same.
#pragma once

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip* clip = nullptr;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool spatial = false;  // 3D sound at the object's position

  float pitch() const { return pitch_; }
  void setPitch(float p);
  void Play();
  void Stop();
  void Pause();
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  std::uint64_t sourceId() const { return sourceId_; }
  int oneShotCount() const { return oneShots_; }
  const AudioClip* lastOneShot() const { return lastOneShot_; }

  void Awake() override;
  void OnDisable() override;
  // Taken again from a pool: silent, at the pitch it was built with.
  void OnRespawn() override {
    playing_ = false;
    pitch_ = 1.0f;
  }

 private:
  void Send(AudioOp op, const AudioClip* c, float vol);
  std::uint64_t sourceId_;
  float pitch_ = 1.0f;
  bool playing_ = false;
  double startedAt_ = 0;  // unscaled seconds
  int oneShots_ = 0;
  const AudioClip* lastOneShot_ = nullptr;
};

// The ears of the scene; the device places its one OpenAL listener here.
class AudioListener : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace engine
