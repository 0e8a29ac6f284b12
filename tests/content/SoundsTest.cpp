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

Figures Measure(const engine::AudioClip& c) {
  Figures f;
  double sum = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    f.peak = std::max(f.peak, std::abs(int(c.samples[i])));
    sum += c.samples[i];
    if (i > 0) f.largestStep = std::max(f.largestStep, std::abs(c.samples[i] - c.samples[i - 1]));
  }
  f.mean = c.samples.empty() ? 0 : sum / double(c.samples.size());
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
    Figures f = Measure(clip);
    EXPECT_LT(f.peak, int(32767 * 0.9)) << c.name;  // headroom: never clips
    EXPECT_GT(f.peak, 32767 / 8) << c.name;          // and not inaudible
    EXPECT_LT(std::fabs(f.mean), 30.0) << c.name;    // no DC offset
    const int first = clip.samples.front(), last = clip.samples.back();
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
  for (const auto& name : Sounds::Names()) EXPECT_FALSE(Sounds::Get(name).samples.empty()) << name;
}

TEST(Sounds, UnknownNameLogsOnceAndIsSilent) {
  engine::Log::Clear();
  const engine::AudioClip& a = Sounds::Get("no_such_sound");
  const engine::AudioClip& b = Sounds::Get("no_such_sound");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(engine::Log::Count("no_such_sound"), 1u);
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(Measure(a).peak, 0);
}

}  // namespace
}  // namespace content
