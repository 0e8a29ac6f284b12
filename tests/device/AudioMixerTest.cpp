#include "device/AudioMixer.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace device {
namespace {

using engine::AudioCommand;
using engine::AudioOp;

engine::AudioClip Tone(const char* name, float seconds, int channels = 1) {
  engine::AudioClip clip;
  clip.name = name;
  clip.channels = channels;
  const int frames = int(seconds * float(clip.sampleRate));
  for (int i = 0; i < frames * channels; ++i)
    clip.samples.push_back(std::int16_t(8000 * std::sin(float(i / channels) * 0.05f)));
  return clip;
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
    mixer = std::make_unique<AudioMixer>();
    ASSERT_NE(mixer->output(), AudioOutput::None);
  }
  void Run(std::vector<AudioCommand> commands) { mixer->Apply(commands, bus, 1.0 / 60.0); }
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
  ASSERT_NE(s, 0u);
  EXPECT_EQ(State(s), AL_PLAYING);
  EXPECT_FLOAT_EQ(Param(s, AL_GAIN), 0.5f);
  EXPECT_FLOAT_EQ(Param(s, AL_PITCH), 1.25f);
  ALint looping = 0;
  alGetSourcei(s, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);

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
  ASSERT_EQ(mixer->oneShotSourcesOf(2).size(), 1u);
  EXPECT_EQ(State(mixer->oneShotSourcesOf(2)[0]), AL_PLAYING);
}

TEST_F(AudioMixerTest, MoreOneShotsThanVoicesReplaceTheOldest) {
  const auto click = Tone("click", 1.0f);
  std::vector<AudioCommand> burst;
  for (int i = 0; i < AudioMixer::kOneShotVoices + 5; ++i) burst.push_back(Cmd(AudioOp::PlayOneShot, 100 + i, &click));
  Run(burst);
  EXPECT_EQ(mixer->playingCount(), AudioMixer::kOneShotVoices);
  // The five earliest gave way; the latest all sound.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(mixer->oneShotSourcesOf(100 + i).empty()) << i;
  EXPECT_EQ(mixer->oneShotSourcesOf(100 + AudioMixer::kOneShotVoices + 4).size(), 1u);
}

TEST_F(AudioMixerTest, ReleaseFreesTheSourceAndBrokenClipsAreSkippedWithOneWarning) {
  const auto music = Tone("music", 1.0f);
  Run({Cmd(AudioOp::Play, 5, &music), Cmd(AudioOp::PlayOneShot, 5, &music)});
  EXPECT_EQ(mixer->sourceCount(), 1u);
  Run({Cmd(AudioOp::Release, 5)});
  EXPECT_EQ(mixer->sourceCount(), 0u);
  EXPECT_EQ(mixer->alSourceOf(5), 0u);
  EXPECT_EQ(mixer->playingCount(), 0);

  engine::AudioClip broken;
  broken.name = "broken";
  broken.channels = 2;
  broken.samples = {1, 2, 3};  // half a frame short
  engine::Log::Clear();
  Run({Cmd(AudioOp::Play, 6, &broken), Cmd(AudioOp::PlayOneShot, 6, &broken), Cmd(AudioOp::Play, 7, nullptr)});
  EXPECT_EQ(engine::Log::Count("clip 'broken'"), 1u);
  EXPECT_EQ(mixer->playingCount(), 0);
}

}  // namespace
}  // namespace device
