/*
 * Asks the sound library for its clips by name and measures their samples: length, loudness,
 * offset, and whether the ends meet or fade. The later tests compare addresses to show that a clip
 * is made once and shared between names, and that an unknown name gives one silent clip and one
 * log line. Samples are read through the clip's Samples() throughout.
 */
#include "content/Sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace content {
namespace {

struct Figures {
  int peak = 0;
  double mean = 0;
  int largestStep = 0;  // between neighbouring samples
};

// Reads the samples through the clip: a sound played earlier may have given its copy back.
Figures Measure(const std::vector<std::int16_t>& s) {
  Figures f;
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    f.peak = std::max(f.peak, std::abs(int(s[i])));
    sum += s[i];
    if (i > 0) f.largestStep = std::max(f.largestStep, std::abs(s[i] - s[i - 1]));
  }
  // An empty clip has mean 0 instead of dividing zero by zero.
  f.mean = s.empty() ? 0 : sum / double(s.size());
  return f;
}

TEST(Sounds, ClipsHaveTheirLengthAndLevels) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
  };
  const Case cases[] = {{"btnaudio", 0.04f, 0.08f, false},
                        {"bgmusic", 16.0f, 30.0f, true},
                        {"bgmusic_intro", 2.0f, 8.0f, false},
                        {"water", 8.0f, 10.0f, true}};
  for (const auto& c : cases) {
    const engine::AudioClip& clip = Sounds::Get(c.name);
    EXPECT_EQ(clip.sampleRate, 44100) << c.name;
    EXPECT_EQ(clip.channels, 1) << c.name;
    EXPECT_GE(clip.length(), c.minSeconds) << c.name;
    EXPECT_LE(clip.length(), c.maxSeconds) << c.name;
    const std::vector<std::int16_t>& samples = clip.Samples();
    Figures f = Measure(samples);
    // The peak has to lie between the two limits, below 29490 and above 4095.
    EXPECT_LT(f.peak, int(32767 * 0.9)) << c.name;  // headroom: never clips
    EXPECT_GT(f.peak, 32767 / 8) << c.name;          // and not inaudible
    EXPECT_LT(std::fabs(f.mean), 30.0) << c.name;    // no DC offset
    // front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(samples.empty()) << c.name;
    const int first = samples.front(), last = samples.back();
    if (c.loops) {
      // The join is no bigger a step than the sound takes anywhere inside itself.
      EXPECT_LE(std::abs(last - first), f.largestStep) << c.name;
      EXPECT_LT(std::abs(last - first), 32767 / 20) << c.name;
    } else {
      EXPECT_LT(std::abs(first), 100) << c.name;  // faded in
      EXPECT_LT(std::abs(last), 100) << c.name;   // and out
    }
  }
}

TEST(Sounds, CacheGivesTheSameClipUnderEveryName) {
  const engine::AudioClip& click = Sounds::Get("btnaudio");
  EXPECT_EQ(&click, &Sounds::Get("btnaudio"));
  EXPECT_EQ(&click, &Sounds::Get("btnClick"));
  EXPECT_EQ(&click, &Sounds::ButtonClick());
  EXPECT_EQ(&Sounds::Water(), &Sounds::Get("water"));
  for (const auto& name : Sounds::Names()) EXPECT_FALSE(Sounds::Get(name).Samples().empty()) << name;
}

TEST(Sounds, UnknownNameLogsOnceAndIsSilent) {
  // Drops earlier lines so that the count covers this test's two requests alone.
  engine::Log::Clear();
  const engine::AudioClip& a = Sounds::Get("no_such_sound");
  const engine::AudioClip& b = Sounds::Get("no_such_sound");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(engine::Log::Count("no_such_sound"), 1u);
  // Silence means samples that are all zero, not a clip without samples. Measure gives a peak of 0
  // for both, so this has to be asserted first.
  ASSERT_FALSE(a.Samples().empty());
  EXPECT_EQ(Measure(a.Samples()).peak, 0);
}

}  // namespace
}  // namespace content
