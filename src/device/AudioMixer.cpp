#include "device/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace device {

namespace {

// OpenAL Soft picks its backend once per process, on first use, so the null backend has to be
// chosen before the first open: a failed open cannot be retried with another driver.
bool SoundOutputLikely() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const fs::path dir(runtime);
    if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return true;
  }
  return fs::exists("/dev/snd", ec) && !fs::is_empty("/dev/snd", ec);
}

ALenum FormatOf(const engine::AudioClip& clip) { return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// The game sends nothing to effect slots: voices without sends are a tenth smaller in OpenAL Soft,
// which makes its voices up front, 256 of them whatever the source limit.
constexpr ALCint kContextAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

// Our world is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
void ToAl(const engine::Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

struct AudioMixer::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  AudioOutput output = AudioOutput::None;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  std::vector<std::int16_t> scratch;
  double silentBacklog = 0;

  std::unordered_map<std::uint64_t, ALuint> buffers;  // by clip id
  std::unordered_map<std::uint64_t, ALuint> sources;  // by engine source id
  struct Voice {
    ALuint source = 0;
    std::uint64_t owner = 0;  // engine source that fired it
    std::uint64_t startedAt = 0;
  };
  std::vector<Voice> voices;
  std::uint64_t voiceClock = 0;
  std::vector<std::uint64_t> warnedClips;

  Impl() {
    if (!std::getenv("ALSOFT_DRIVERS") && !SoundOutputLikely()) setenv("ALSOFT_DRIVERS", "null", 0);
    device = alcOpenDevice(nullptr);
    if (device) {
      const char* drivers = std::getenv("ALSOFT_DRIVERS");
      output = drivers && std::string(drivers) == "null" ? AudioOutput::Silent : AudioOutput::Speakers;
    } else {
      OpenLoopback();
    }
    if (!device) {
      LOG_WARN("AUDIO: no sound device could be opened; the game runs without sound");
      output = AudioOutput::None;
      return;
    }
    context = alcCreateContext(device, kContextAttributes);
    if (!context || !alcMakeContextCurrent(context)) {
      LOG_WARN("AUDIO: no OpenAL context on '{}'; the game runs without sound",
               engine::Escaped(alcGetString(device, ALC_DEVICE_SPECIFIER)));
      Close();
      return;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    voices.resize(kOneShotVoices);
    for (Voice& v : voices) alGenSources(1, &v.source);
    LOG_INFO("AUDIO: OpenAL on '{}'{}", engine::Escaped(alcGetString(device, ALC_DEVICE_SPECIFIER)),
             output == AudioOutput::Silent ? " (silent output)" : "");
  }

  void OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples) return;
    device = open(nullptr);
    if (!device) return;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, 44100, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    context = alcCreateContext(device, attributes);
    if (!context) {
      alcCloseDevice(device);
      device = nullptr;
      return;
    }
    output = AudioOutput::Silent;
    LOG_INFO("AUDIO: no sound device; mixing silently");
  }

  void Close() {
    if (context) {
      alcMakeContextCurrent(context);
      for (auto& [id, s] : sources) alDeleteSources(1, &s);
      for (Voice& v : voices) alDeleteSources(1, &v.source);
      for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    sources.clear();
    voices.clear();
    buffers.clear();
    context = nullptr;
    device = nullptr;
    output = AudioOutput::None;
  }

  ALuint BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers.find(clip.id); it != buffers.end()) return it->second;
    if (clip.samples.empty() || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2) ||
        clip.samples.size() % std::size_t(clip.channels) != 0) {
      if (std::find(warnedClips.begin(), warnedClips.end(), clip.id) == warnedClips.end()) {
        warnedClips.push_back(clip.id);
        LOG_WARN("AUDIO: clip '{}' has no playable samples ({} channels, {} Hz, {} samples)", clip.name, clip.channels,
                 clip.sampleRate, clip.samples.size());
      }
      return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(clip), clip.samples.data(), ALsizei(clip.samples.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    buffers.emplace(clip.id, buffer);
    // Once per clip: which sounds the player has heard, for the log and the window tests.
    LOG_INFO("AUDIO: first play of '{}' ({:.2f} s)", clip.name, clip.length());
    return buffer;
  }

  ALuint SourceFor(std::uint64_t id) {
    auto [it, inserted] = sources.try_emplace(id, 0);
    if (inserted) alGenSources(1, &it->second);
    return it->second;
  }

  static void SetParams(ALuint s, const engine::AudioCommand& c, float volume) {
    alSourcef(s, AL_GAIN, std::max(0.0f, volume));
    // OpenAL needs a positive pitch; a pitch of 0 would mean a frozen sound.
    alSourcef(s, AL_PITCH, std::clamp(c.pitch, 0.01f, 8.0f));
    if (c.spatial) {
      float p[3];
      ToAl(c.position, p);
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(s, AL_POSITION, p);
    } else {
      const float zero[3] = {0, 0, 0};
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcefv(s, AL_POSITION, zero);
    }
  }

  Voice& FreeVoice() {
    Voice* oldest = &voices.front();
    for (Voice& v : voices) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING && state != AL_PAUSED) return v;
      if (v.startedAt < oldest->startedAt) oldest = &v;
    }
    // Every voice busy: the oldest one-shot gives way to the new one.
    alSourceStop(oldest->source);
    return *oldest;
  }

  template <class F>
  void ForVoicesOf(std::uint64_t owner, F f) {
    for (Voice& v : voices)
      if (v.owner == owner) f(v);
  }

  void Run(const engine::AudioCommand& c) {
    using engine::AudioOp;
    switch (c.op) {
      case AudioOp::Play: {
        ALuint s = SourceFor(c.sourceId);
        alSourceStop(s);
        ALuint buffer = c.clip ? BufferFor(*c.clip) : 0;
        alSourcei(s, AL_BUFFER, ALint(buffer));
        alSourcei(s, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
        SetParams(s, c, c.volume);
        if (buffer) alSourcePlay(s);
        break;
      }
      case AudioOp::PlayOneShot: {
        ALuint buffer = c.clip ? BufferFor(*c.clip) : 0;
        if (!buffer) break;
        Voice& v = FreeVoice();
        v.owner = c.sourceId;
        v.startedAt = ++voiceClock;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, ALint(buffer));
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        SetParams(v.source, c, c.volume);
        alSourcePlay(v.source);
        break;
      }
      case AudioOp::Stop: {
        if (auto it = sources.find(c.sourceId); it != sources.end()) alSourceStop(it->second);
        ForVoicesOf(c.sourceId, [](Voice& v) { alSourceStop(v.source); });
        break;
      }
      case AudioOp::Pause: {
        auto pause = [](ALuint s) {
          ALint state = 0;
          alGetSourcei(s, AL_SOURCE_STATE, &state);
          if (state == AL_PLAYING) alSourcePause(s);
        };
        if (auto it = sources.find(c.sourceId); it != sources.end()) pause(it->second);
        ForVoicesOf(c.sourceId, [&](Voice& v) { pause(v.source); });
        break;
      }
      case AudioOp::SetParams: {
        if (auto it = sources.find(c.sourceId); it != sources.end()) {
          alSourcei(it->second, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
          SetParams(it->second, c, c.volume);
        }
        break;
      }
      case AudioOp::Release: {
        if (auto it = sources.find(c.sourceId); it != sources.end()) {
          alSourceStop(it->second);
          alDeleteSources(1, &it->second);
          sources.erase(it);
        }
        ForVoicesOf(c.sourceId, [](Voice& v) {
          alSourceStop(v.source);
          v.owner = 0;
        });
        break;
      }
    }
  }

  void PlaceListener(const engine::AudioBus& bus) {
    float p[3], f[3];
    ToAl(bus.listenerPosition, p);
    ToAl(bus.listenerForward, f);
    const float orientation[6] = {f[0], f[1], f[2], 0, 1, 0};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, bus.listenerVolume));
  }

  // A loopback device only advances when asked to render; keep it in step with real time.
  void AdvanceSilent(double seconds) {
    if (!renderSamples) return;
    silentBacklog = std::min(silentBacklog + std::max(0.0, seconds), 0.5);
    const int frames = int(silentBacklog * 44100.0);
    if (frames <= 0) return;
    silentBacklog -= double(frames) / 44100.0;
    scratch.resize(std::size_t(frames) * 2);
    renderSamples(device, scratch.data(), frames);
  }
};

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}
AudioMixer::~AudioMixer() { impl_->Close(); }

AudioOutput AudioMixer::output() const { return impl_->output; }

void AudioMixer::Apply(std::span<const engine::AudioCommand> commands, const engine::AudioBus& listener,
                       double realSeconds) {
  if (!impl_->context) return;
  for (const engine::AudioCommand& c : commands) impl_->Run(c);
  impl_->PlaceListener(listener);
  impl_->AdvanceSilent(realSeconds);
  if (ALenum error = alGetError(); error != AL_NO_ERROR)
    LOG_WARN("AUDIO: OpenAL error 0x{:x} while mixing", unsigned(error));
}

unsigned AudioMixer::alSourceOf(std::uint64_t engineSourceId) const {
  auto it = impl_->sources.find(engineSourceId);
  return it == impl_->sources.end() ? 0 : it->second;
}

std::vector<unsigned> AudioMixer::oneShotSourcesOf(std::uint64_t engineSourceId) const {
  std::vector<unsigned> out;
  for (const auto& v : impl_->voices)
    if (v.owner == engineSourceId) out.push_back(v.source);
  return out;
}

int AudioMixer::playingCount() const {
  int n = 0;
  auto count = [&](ALuint s) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++n;
  };
  for (const auto& [id, s] : impl_->sources) count(s);
  for (const auto& v : impl_->voices) count(v.source);
  return n;
}

std::size_t AudioMixer::bufferCount() const { return impl_->buffers.size(); }
std::size_t AudioMixer::sourceCount() const { return impl_->sources.size(); }

}  // namespace device
