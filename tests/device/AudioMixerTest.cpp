/*
 * Drives the mixer as the engine does, with lists of audio commands applied one frame at a time,
 * then asks OpenAL directly what the sources are doing. Clips come from a generated tone, some
 * backed by a source that counts its reads, which shows whether samples were taken from the clip,
 * read whole or streamed in pieces. The fixture opens a mixer on a real OpenAL device before each
 * test, with null output unless the environment names another driver. Since that device plays in
 * real time, the streaming test has to sleep.
 */
#include "device/AudioMixer.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/core/Log.h"

namespace device {
namespace {

using engine::AudioCommand;
using engine::AudioOp;

// Makes a quiet sine at the clip's default sample rate. Samples are interleaved, and i / channels
// is the frame number, so both sides of a stereo clip get the same value: samples 6 and 7 both
// belong to frame 3.
engine::AudioClip Tone(const char* name, float seconds, int channels = 1) {
  engine::AudioClip clip;
  clip.name = name;
  clip.channels = channels;
  const int frames = int(seconds * float(clip.sampleRate));
  for (int i = 0; i < frames * channels; ++i)
    clip.samples.push_back(std::int16_t(8000 * std::sin(float(i / channels) * 0.05f)));
  return clip;
}

// Samples "from a file": counts how often they are read whole and opened for pieces.
class CountingSource : public engine::SampleSource {
 public:
  // Keeps its own copy of the samples, so the clip may drop its own and still be read again.
  explicit CountingSource(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}
  std::vector<std::int16_t> Read() override {
    ++reads;
    return samples_;
  }
  std::unique_ptr<engine::SampleReader> Open() override {
    ++opens;
    // One pass over the samples with its own position, so several readers can be open at once. It
    // refers to the source's vector and must not outlive the source.
    struct Reader : engine::SampleReader {
      const std::vector<std::int16_t>& all;
      std::size_t at = 0;
      explicit Reader(const std::vector<std::int16_t>& a) : all(a) {}
      std::size_t Read(std::span<std::int16_t> out) override {
        // The last piece may come out shorter than asked for, and after it each read returns 0,
        // which marks the end.
        const std::size_t n = std::min(out.size(), all.size() - at);
        std::copy_n(all.begin() + long(at), n, out.begin());
        at += n;
        return n;
      }
    };
    return std::make_unique<Reader>(samples_);
  }
  // Kept apart because they tell two paths from each other: reads for a clip taken whole, opens
  // for a streamed one, where each start from the beginning adds one.
  int reads = 0, opens = 0;

 private:
  std::vector<std::int16_t> samples_;
};

// A clip that can be read again from its source; `streamed` ones come without their samples.
engine::AudioClip FromSource(const char* name, float seconds, bool streamed, std::shared_ptr<CountingSource>& source) {
  engine::AudioClip clip = Tone(name, seconds);
  // The source copies the samples before they are cleared below; the other way round it would hold
  // nothing.
  source = std::make_shared<CountingSource>(clip.samples);
  clip.source = source;
  // Lets the length be known once the samples are gone. The sample count equals the frame count
  // because the tone here is mono.
  clip.sourceFrames = clip.samples.size();
  clip.streamed = streamed;
  if (streamed) clip.samples.clear();
  return clip;
}

// OpenAL also counts pieces that have been played but not yet taken off the queue, so 0 means the
// mixer has removed them all.
ALint Queued(unsigned source) {
  ALint n = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &n);
  return n;
}

ALint State(unsigned source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

float Param(unsigned source, ALenum what) {
  float v = 0;
  alGetSourcef(source, what, &v);
  return v;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Init();
    // No sound card in CI: OpenAL Soft's null output.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Made after the variable is set, because OpenAL Soft reads it when it starts up. The final 0
    // passed to setenv keeps a driver chosen outside the test.
    mixer = std::make_unique<AudioMixer>();
    ASSERT_NE(mixer->output(), AudioOutput::None);
  }
  // One call is one frame of a sixtieth of a second. An empty list still counts as a frame and
  // lets the mixer do its upkeep.
  void Run(std::vector<AudioCommand> commands) { mixer->Apply(commands, bus, 1.0 / 60.0); }
  // The defaults suit commands such as Stop or Pause that need just a source id.
  static AudioCommand Cmd(AudioOp op, std::uint64_t source, const engine::AudioClip* clip = nullptr,
                          float volume = 1, float pitch = 1, bool loop = false) {
    AudioCommand c;
    c.op = op;
    c.sourceId = source;
    c.clip = clip;
    c.volume = volume;
    c.pitch = pitch;
    c.loop = loop;
    return c;
  }
  engine::AudioBus bus;
  std::unique_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, PlayStartsTheEnginesSourceWithItsVolumePitchAndLoop) {
  const auto music = Tone("music", 2.0f, 2);
  Run({Cmd(AudioOp::Play, 11, &music, 0.5f, 1.25f, true)});
  const unsigned s = mixer->alSourceOf(11);
  // An id of 0 means the mixer has no source for this number.
  ASSERT_NE(s, 0u);
  EXPECT_EQ(State(s), AL_PLAYING);
  EXPECT_FLOAT_EQ(Param(s, AL_GAIN), 0.5f);
  EXPECT_FLOAT_EQ(Param(s, AL_PITCH), 1.25f);
  ALint looping = 0;
  alGetSourcei(s, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);

  // Changes the sound in place: no clip is given, and the checks still look at the same OpenAL
  // source.
  Run({Cmd(AudioOp::SetParams, 11, nullptr, 0.2f, 0.8f, false)});
  EXPECT_FLOAT_EQ(Param(s, AL_GAIN), 0.2f);
  EXPECT_FLOAT_EQ(Param(s, AL_PITCH), 0.8f);
  Run({Cmd(AudioOp::Pause, 11)});
  EXPECT_EQ(State(s), AL_PAUSED);
  Run({Cmd(AudioOp::Stop, 11)});
  EXPECT_EQ(State(s), AL_STOPPED);
}

TEST_F(AudioMixerTest, OneShotsLayerOnPooledVoicesAndStopWithTheirSource) {
  engine::Log::Clear();
  const auto click = Tone("btnaudio", 1.0f);
  const auto music = Tone("music", 3.0f);
  // Four sounds in one frame: the looping music, two clicks on source 1 and one click on source 2.
  // Two clips among them make two buffers.
  Run({Cmd(AudioOp::Play, 1, &music, 1, 1, true), Cmd(AudioOp::PlayOneShot, 1, &click),
       Cmd(AudioOp::PlayOneShot, 1, &click, 0.3f), Cmd(AudioOp::PlayOneShot, 2, &click)});
  EXPECT_EQ(mixer->oneShotSourcesOf(1).size(), 2u);
  EXPECT_EQ(mixer->playingCount(), 4);
  // One buffer per clip, however many sounds use it; the log names each clip once.
  EXPECT_EQ(mixer->bufferCount(), 2u);
  EXPECT_EQ(engine::Log::Count("first play of 'btnaudio'"), 1u);

  Run({Cmd(AudioOp::Stop, 1)});
  EXPECT_EQ(State(mixer->alSourceOf(1)), AL_STOPPED);
  for (unsigned v : mixer->oneShotSourcesOf(1)) EXPECT_EQ(State(v), AL_STOPPED);
  // Stopping source 1 must leave the click of source 2 sounding, although both share one buffer.
  ASSERT_EQ(mixer->oneShotSourcesOf(2).size(), 1u);
  EXPECT_EQ(State(mixer->oneShotSourcesOf(2)[0]), AL_PLAYING);
}

TEST_F(AudioMixerTest, MoreOneShotsThanVoicesReplaceTheOldest) {
  const auto click = Tone("click", 1.0f);
  std::vector<AudioCommand> burst;
  // Each shot gets its own id, starting at 100, so that the survivors can be told apart. With N
  // voices the last id is 100 + N + 4.
  for (int i = 0; i < AudioMixer::kOneShotVoices + 5; ++i) burst.push_back(Cmd(AudioOp::PlayOneShot, 100 + i, &click));
  Run(burst);
  EXPECT_EQ(mixer->playingCount(), AudioMixer::kOneShotVoices);
  // The five earliest gave way; the latest all sound.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(mixer->oneShotSourcesOf(100 + i).empty()) << i;
  EXPECT_EQ(mixer->oneShotSourcesOf(100 + AudioMixer::kOneShotVoices + 4).size(), 1u);
}

TEST_F(AudioMixerTest, AClipThatCanBeReadAgainGivesItsSamplesBackOnceHeldAndANewDeviceReadsThem) {
  std::shared_ptr<CountingSource> file;
  const auto shot = FromSource("shot", 0.5f, false, file);
  // Taken before the first play, which empties the samples. Each sample is 2 bytes.
  const std::size_t bytes = shot.samples.size() * 2;
  Run({Cmd(AudioOp::PlayOneShot, 1, &shot)});
  EXPECT_TRUE(shot.samples.empty()) << "OpenAL holds its own copy";
  EXPECT_FLOAT_EQ(shot.length(), 0.5f);
  // The buffer was filled from the samples the clip already had, so the file was not needed.
  EXPECT_EQ(file->reads, 0);
  Run({Cmd(AudioOp::Play, 2, &shot)});
  EXPECT_EQ(file->reads, 0) << "one buffer per clip";

  // The sound device made again: the samples come from the file once more, all of them.
  mixer.reset();
  // The old mixer is destroyed first by the reset. Assignment alone would build the new one while
  // the old still held its device.
  mixer = std::make_unique<AudioMixer>();
  Run({Cmd(AudioOp::Play, 2, &shot)});
  EXPECT_EQ(file->reads, 1);
  ALint buffer = 0, size = 0;
  alGetSourcei(mixer->alSourceOf(2), AL_BUFFER, &buffer);
  alGetBufferi(ALuint(buffer), AL_SIZE, &size);
  EXPECT_EQ(std::size_t(size), bytes);
  EXPECT_EQ(State(mixer->alSourceOf(2)), AL_PLAYING);
  EXPECT_TRUE(shot.samples.empty());
}

TEST_F(AudioMixerTest, ALongClipPlaysInPiecesFromItsSourceAndLoopsByReadingItAgain) {
  // 0.75 s: a piece and a half.
  std::shared_ptr<CountingSource> loopFile, onceFile;
  // A piece lasts 0.5 s. Four of them hold 2 s, which is two and two thirds passes over 0.75 s, so
  // the looping clip is opened three times. The other needs one piece of 0.5 s and one of 0.25 s,
  // and a single pass.
  const auto ambience = FromSource("ambience", 0.75f, true, loopFile);
  const auto intro = FromSource("intro", 0.75f, true, onceFile);
  Run({Cmd(AudioOp::Play, 1, &ambience, 0.5f, 1.0f, true), Cmd(AudioOp::Play, 2, &intro)});
  const unsigned looping = mixer->alSourceOf(1), once = mixer->alSourceOf(2);
  EXPECT_EQ(Queued(looping), AudioMixer::kStreamBuffers);
  EXPECT_EQ(loopFile->opens, 3) << "the file read from the start twice more to fill four pieces";
  EXPECT_EQ(Queued(once), 2);
  EXPECT_EQ(onceFile->opens, 1);
  EXPECT_EQ(loopFile->reads + onceFile->reads, 0) << "never read whole";
  EXPECT_EQ(State(looping), AL_PLAYING);
  EXPECT_FLOAT_EQ(Param(looping, AL_GAIN), 0.5f);
  ALint alLooping = AL_TRUE;
  alGetSourcei(looping, AL_LOOPING, &alLooping);
  // AL_LOOPING would repeat the queued pieces themselves, so the mixer loops by reading the source
  // again instead.
  EXPECT_EQ(alLooping, AL_FALSE) << "the queue itself must not repeat";

  // Longer than every queued piece without a frame (a long load): the looping one is refilled and
  // sounds again, the other has ended and stays silent.
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  // The 2.3 s slept exceed the 2 s queued, so the looping source has run dry and stopped.
  // Refilling is not enough; this frame must also start it again.
  Run({});
  EXPECT_EQ(State(looping), AL_PLAYING);
  EXPECT_EQ(Queued(looping), AudioMixer::kStreamBuffers);
  EXPECT_NE(State(once), AL_PLAYING);
  EXPECT_EQ(Queued(once), 0);

  // Played again from the start; stopped, it lets its pieces go.
  Run({Cmd(AudioOp::Play, 2, &intro)});
  EXPECT_EQ(onceFile->opens, 2);
  EXPECT_EQ(State(once), AL_PLAYING);
  // A one-shot of it streams on a pooled voice.
  Run({Cmd(AudioOp::PlayOneShot, 3, &intro)});
  ASSERT_EQ(mixer->oneShotSourcesOf(3).size(), 1u);
  const unsigned voice = mixer->oneShotSourcesOf(3)[0];
  EXPECT_EQ(Queued(voice), 2);
  EXPECT_EQ(State(voice), AL_PLAYING);
  // The pooled voice reads with a reader of its own, while source 2 still plays the same clip from
  // another.
  EXPECT_EQ(onceFile->opens, 3);
  // Stop and Release both have to empty the queue. The first leaves the source in place, so its
  // state can still be asked.
  Run({Cmd(AudioOp::Stop, 1), Cmd(AudioOp::Release, 2), Cmd(AudioOp::Release, 3)});
  EXPECT_EQ(State(looping), AL_STOPPED);
  EXPECT_EQ(Queued(looping), 0);
  EXPECT_EQ(Queued(voice), 0);
  EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(AudioMixerTest, ReleaseFreesTheSourceAndBrokenClipsAreSkippedWithOneWarning) {
  const auto music = Tone("music", 1.0f);
  Run({Cmd(AudioOp::Play, 5, &music), Cmd(AudioOp::PlayOneShot, 5, &music)});
  // Counts the engine's sources; the one-shot sounding on a pooled voice is not among them.
  EXPECT_EQ(mixer->sourceCount(), 1u);
  Run({Cmd(AudioOp::Release, 5)});
  EXPECT_EQ(mixer->sourceCount(), 0u);
  EXPECT_EQ(mixer->alSourceOf(5), 0u);
  EXPECT_EQ(mixer->playingCount(), 0);

  // Three samples cannot be shared out between two channels, so this clip must be refused.
  engine::AudioClip broken;
  broken.name = "broken";
  broken.channels = 2;
  broken.samples = {1, 2, 3};  // half a frame short
  engine::Log::Clear();
  // Two commands use the broken clip and still give one warning; the third has no clip at all and
  // must be passed over too.
  Run({Cmd(AudioOp::Play, 6, &broken), Cmd(AudioOp::PlayOneShot, 6, &broken), Cmd(AudioOp::Play, 7, nullptr)});
  EXPECT_EQ(engine::Log::Count("clip 'broken'"), 1u);
  EXPECT_EQ(mixer->playingCount(), 0);
}

}  // namespace
}  // namespace device
