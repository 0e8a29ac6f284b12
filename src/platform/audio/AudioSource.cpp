/*
 * Turns calls on a source into commands for the engine's audio bus, each carrying the source's
 * settings as they stand when it is sent. Nothing comes back from the mixer: a source judges
 * whether it is playing from its own flag, the unscaled start time and the clip's length. The
 * listener writes its pose to the same bus once a frame.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
std::uint64_t NextSourceId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

AudioSource::AudioSource() : sourceId_(NextSourceId()) {}

AudioSource::~AudioSource() {
  // A source may outlive the engine, and current() needs a running one.
  if (FrameLoop::exists()) {
    AudioCommand cmd;
    cmd.op = AudioOp::Release;
    cmd.sourceId = sourceId_;
    AudioBus::current().Push(cmd);
  }
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (playing_) Stop();
}

void AudioSource::Send(AudioOp op, const AudioClip* c, float vol) {
  AudioCommand cmd;
  cmd.op = op;
  cmd.sourceId = sourceId_;
  cmd.clip = c;
  cmd.volume = vol;
  cmd.pitch = pitch_;
  cmd.loop = loop;
  cmd.spatial = spatial;
  cmd.position = transform().position();
  AudioBus::current().Push(cmd);
}

void AudioSource::setPitch(float p) {
  if (p == pitch_) return;
  pitch_ = p;
  if (playing_) Send(AudioOp::SetParams, clip, volume);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = true;
  startedAt_ = FrameLoop::current().unscaledTime();
  Send(AudioOp::Play, clip, volume);
}

void AudioSource::Stop() {
  // A clip that ran out by itself leaves playing_ set, so Stop still sends its command then.
  bool was = playing_;
  playing_ = false;
  if (was) Send(AudioOp::Stop, clip, volume);
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  Send(AudioOp::Pause, clip, volume);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  ++oneShots_;
  lastOneShot_ = oneShot;
  Send(AudioOp::PlayOneShot, oneShot, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  float p = pitch_ > 0.01f ? pitch_ : 0.01f;
  // A 2 second clip at pitch 2 counts as playing for 1 second; the 0.01 floor avoids dividing by
  // zero.
  return FrameLoop::current().unscaledTime() - startedAt_ < double(clip->length() / p);
}

void AudioListener::LateUpdate() {
  AudioBus& bus = AudioBus::current();
  bus.listenerPosition = transform().position();
  bus.listenerForward = transform().forward();
}

}  // namespace engine
