// Nature ambience from filtered noise.
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "content/SoundGenerators.h"
#include "content/Synth.h"

namespace content {

using namespace synth;

namespace {

// Noise that wanders smoothly between random levels `rate` times a second, in [0, 1).
float Wander(float t, float rate, std::uint32_t seed) { return ValueNoise(t * rate, 0.5f, seed); }

}  // namespace

engine::AudioClip MakeStreamAmbience() {
  const float loopSeconds = 9.0f, overlapSeconds = 1.0f;
  const int loop = Samples(loopSeconds), n = Samples(loopSeconds + overlapSeconds);
  std::vector<float> s(static_cast<std::size_t>(n));
  Rng rng(4242);

  // The rush of the water: band-limited noise whose level breathes slowly.
  Biquad rushBand = Biquad::BandPass(700.0f, 0.45f), rushTop = Biquad::LowPass(2600.0f);
  // Low murmur under it.
  Biquad murmur = Biquad::LowPass(260.0f), murmur2 = Biquad::LowPass(260.0f);
  // Brighter babble that comes and goes quickly.
  Biquad babble = Biquad::BandPass(2200.0f, 1.2f);
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(kSampleRate);
    float rush = rushTop.Process(rushBand.Process(rng.Range(-1.0f, 1.0f)));
    float low = murmur2.Process(murmur.Process(rng.Range(-1.0f, 1.0f)));
    float hiss = babble.Process(rng.Range(-1.0f, 1.0f));
    float breathe = 0.75f + 0.25f * Wander(t, 0.35f, 1u);
    float chatter = std::pow(Wander(t, 7.0f, 2u), 2.0f);
    s[std::size_t(i)] = 0.55f * rush * breathe + 0.9f * low + 0.35f * hiss * chatter;
  }

  // Bubbles: short tones whose pitch rises as they close, about fourteen a second.
  const int bubbles = int((loopSeconds + overlapSeconds) * 14.0f);
  for (int b = 0; b < bubbles; ++b) {
    int start = int(rng.Unit() * float(n));
    float f0 = rng.Range(350.0f, 1500.0f), tau = rng.Range(0.006f, 0.03f);
    float amp = rng.Range(0.02f, 0.09f) * (rng.Unit() < 0.15f ? 2.0f : 1.0f);
    int len = Samples(tau * 6.0f);
    float phase = 0;
    for (int i = 0; i < len && start + i < n; ++i) {
      float t = float(i) / float(kSampleRate);
      phase += f0 * (1.0f + 2.5f * t / (tau * 6.0f)) / float(kSampleRate);
      float attack = std::min(1.0f, t / 0.0015f);
      s[std::size_t(start + i)] += amp * attack * std::exp(-t / tau) * std::sin(kTwoPi * phase);
    }
  }

  Biquad rumbleCut = Biquad::HighPass(45.0f);
  for (float& v : s) v = rumbleCut.Process(v);
  CrossfadeLoop(s, loop);
  RemoveDc(s);
  Normalize(s, 0.5f);  // ambience sits under the music: about -6 dBFS peak
  return ToClip("water", s);
}

}  // namespace content
