// Interface sounds.
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "content/SoundGenerators.h"
#include "content/Synth.h"

namespace content {

using namespace synth;

engine::AudioClip MakeButtonClick() {
  // A woody knock: a falling high partial, a rounder body tone and a tiny noise transient.
  const int n = Samples(0.06f);
  std::vector<float> s(static_cast<std::size_t>(n));
  Rng rng(99);
  Biquad air = Biquad::HighPass(3000.0f);
  float high = 0, body = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(kSampleRate);
    float fHigh = 1100.0f + 500.0f * std::exp(-t / 0.006f);
    high += fHigh / float(kSampleRate);
    body += 620.0f / float(kSampleRate);
    float v = 0.55f * std::sin(kTwoPi * high) * std::exp(-t / 0.007f) +
              0.4f * std::sin(kTwoPi * body) * std::exp(-t / 0.018f) +
              0.3f * air.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.0015f);
    s[std::size_t(i)] = v;
  }
  FadeIn(s, Samples(0.0008f));
  FadeOut(s, Samples(0.012f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.7f);
  return ToClip("btnaudio", s);
}

}  // namespace content
