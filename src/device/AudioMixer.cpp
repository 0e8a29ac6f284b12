#include "device/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>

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
  // A long sound played in pieces: a few short buffers queued on its engine source's AL source and
  // refilled from its file as they play.
  struct Stream {
    ALuint source = 0;
    const engine::AudioClip* clip = nullptr;
    std::unique_ptr<engine::SampleReader> reader;
    std::array<ALuint, kStreamBuffers> buffers{};
    bool loop = false;
    bool ended = false;  // every sample read and, without a loop, nothing more to queue
  };
  std::unordered_map<ALuint, Stream> streams;  // by AL source
  std::vector<std::int16_t> piece;
  std::unordered_set<std::uint64_t> streamedHeard;  // clips streamed at least once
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
      for (auto& [id, st] : streams) EndStream(st);
      streams.clear();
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

  bool Playable(const engine::AudioClip& clip, std::size_t sampleCount) {
    if (sampleCount > 0 && clip.sampleRate > 0 && (clip.channels == 1 || clip.channels == 2) &&
        sampleCount % std::size_t(clip.channels) == 0)
      return true;
    if (std::find(warnedClips.begin(), warnedClips.end(), clip.id) == warnedClips.end()) {
      warnedClips.push_back(clip.id);
      LOG_WARN("AUDIO: clip '{}' has no playable samples ({} channels, {} Hz, {} samples)", clip.name, clip.channels,
               clip.sampleRate, sampleCount);
    }
    return false;
  }

  ALuint BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers.find(clip.id); it != buffers.end()) return it->second;
    const std::vector<std::int16_t>& samples = clip.Samples();
    if (!Playable(clip, samples.size())) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(clip), samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    buffers.emplace(clip.id, buffer);
    // OpenAL holds its own copy now; a clip that can be read again gives ours back.
    clip.ReleaseSamples();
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
        EndStreamOn(s);
        if (Streamed(c.clip)) {
          SetParams(s, c, c.volume);
          StartStream(s, *c.clip, c.loop);
          break;
        }
        ALuint buffer = c.clip ? BufferFor(*c.clip) : 0;
        alSourcei(s, AL_BUFFER, ALint(buffer));
        alSourcei(s, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
        SetParams(s, c, c.volume);
        if (buffer) alSourcePlay(s);
        break;
      }
      case AudioOp::PlayOneShot: {
        const bool streamed = Streamed(c.clip);
        ALuint buffer = c.clip && !streamed ? BufferFor(*c.clip) : 0;
        if (!buffer && !streamed) break;
        Voice& v = FreeVoice();
        v.owner = c.sourceId;
        v.startedAt = ++voiceClock;
        alSourceStop(v.source);
        EndStreamOn(v.source);
        if (streamed) {
          SetParams(v.source, c, c.volume);
          StartStream(v.source, *c.clip, false);
          break;
        }
        alSourcei(v.source, AL_BUFFER, ALint(buffer));
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        SetParams(v.source, c, c.volume);
        alSourcePlay(v.source);
        break;
      }
      case AudioOp::Stop: {
        if (auto it = sources.find(c.sourceId); it != sources.end()) EndStreamOn(it->second, true);
        ForVoicesOf(c.sourceId, [this](Voice& v) { EndStreamOn(v.source, true); });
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
          // A stream loops by reading its file again, not by replaying its queue.
          if (auto st = streams.find(it->second); st != streams.end()) st->second.loop = c.loop;
          else alSourcei(it->second, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
          SetParams(it->second, c, c.volume);
        }
        break;
      }
      case AudioOp::Release: {
        if (auto it = sources.find(c.sourceId); it != sources.end()) {
          EndStreamOn(it->second, true);
          alDeleteSources(1, &it->second);
          sources.erase(it);
        }
        ForVoicesOf(c.sourceId, [this](Voice& v) {
          EndStreamOn(v.source, true);
          v.owner = 0;
        });
        break;
      }
    }
  }

  // Reads the stream's next piece into `buffer`; false when there is nothing more to play.
  bool FillPiece(Stream& st, ALuint buffer) {
    const engine::AudioClip& clip = *st.clip;
    piece.resize(std::size_t(clip.sampleRate / kStreamPiecesPerSecond) * std::size_t(clip.channels));
    std::size_t n = st.reader ? st.reader->Read(piece) : 0;
    // At its end a looping stream reads its file again from the start, straight on in this piece.
    if (n < piece.size() && st.loop) {
      st.reader = clip.source->Open();
      if (st.reader) n += st.reader->Read(std::span(piece).subspan(n));
    }
    n -= n % std::size_t(clip.channels);
    if (n == 0) return false;
    alBufferData(buffer, FormatOf(clip), piece.data(), ALsizei(n * sizeof(std::int16_t)), clip.sampleRate);
    return true;
  }

  static bool Streamed(const engine::AudioClip* clip) { return clip && clip->streamed && clip->source; }

  void StartStream(ALuint source, const engine::AudioClip& clip, bool loop) {
    if (!Playable(clip, clip.sourceFrames * std::size_t(std::max(clip.channels, 0)))) return;
    Stream st;
    st.source = source;
    st.clip = &clip;
    st.loop = loop;
    st.reader = clip.source->Open();
    if (!st.reader) return;
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alGenBuffers(kStreamBuffers, st.buffers.data());
    for (ALuint b : st.buffers) {
      if (!FillPiece(st, b)) {
        st.ended = true;
        break;
      }
      alSourceQueueBuffers(source, 1, &b);
    }
    // Once per clip, as for a whole clip.
    if (streamedHeard.insert(clip.id).second)
      LOG_INFO("AUDIO: first play of '{}' ({:.2f} s, from its file)", clip.name, clip.length());
    alSourcePlay(source);
    streams.emplace(source, std::move(st));
  }

  void EndStream(Stream& st) {
    alSourceStop(st.source);
    alSourcei(st.source, AL_BUFFER, 0);
    alDeleteBuffers(kStreamBuffers, st.buffers.data());
  }

  // Stops the source (when `stop`) and lets its stream's pieces go.
  void EndStreamOn(ALuint source, bool stop = false) {
    if (stop) alSourceStop(source);
    if (auto it = streams.find(source); it != streams.end()) {
      EndStream(it->second);
      streams.erase(it);
    }
  }

  // Refills the pieces played since the last frame; a stream that ran dry in a long frame resumes.
  void PumpStreams() {
    for (auto& [id, st] : streams) {
      ALint played = 0;
      alGetSourcei(st.source, AL_BUFFERS_PROCESSED, &played);
      for (; played > 0; --played) {
        ALuint b = 0;
        alSourceUnqueueBuffers(st.source, 1, &b);
        if (st.ended || !FillPiece(st, b)) {
          st.ended = true;
          continue;
        }
        alSourceQueueBuffers(st.source, 1, &b);
      }
      ALint queued = 0, state = 0;
      alGetSourcei(st.source, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(st.source, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED && queued > 0) alSourcePlay(st.source);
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
  impl_->PumpStreams();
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
