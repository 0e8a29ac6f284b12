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
  // The fixed seed makes the noise repeat from call to call.
  Rng rng(99);
  Biquad air = Biquad::HighPass(3000.0f);
  float high = 0, body = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(kSampleRate);
    float fHigh = 1100.0f + 500.0f * std::exp(-t / 0.006f);
    // Phase is summed in cycles sample by sample because the pitch falls, from 1600 Hz towards
    // 1100 Hz; multiplying the current frequency by t would bend the pitch wrongly.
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
  // Set last, since the fades and the offset removal change the peak.
  Normalize(s, 0.7f);
  return ToClip("btnaudio", s);
}

engine::AudioClip MakeWeaponEquip() {
  // A rifle taken up: the bolt drawn back, then slammed home with a short metallic ring.
  const int n = Samples(0.42f);
  std::vector<float> s(static_cast<std::size_t>(n));
  Rng rng(314);
  Biquad grit = Biquad::HighPass(2500.0f);
  struct Hit {
    // Start in seconds, ring pitch in Hz, and loudness relative to the other hit.
    float at, ring, level;
  };
  const Hit hits[] = {{0.0f, 2300.0f, 0.6f}, {0.2f, 3100.0f, 1.0f}};
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / float(kSampleRate);
    // Drawn once per sample, outside the hit loop, so the filter sees one continuous signal and
    // both hits share it.
    const float noise = grit.Process(rng.Range(-1.0f, 1.0f));
    float v = 0;
    for (const Hit& h : hits) {
      const float d = t - h.at;
      // Before its start a hit must stay silent; a negative d would make the decays grow instead.
      if (d < 0) continue;
      // The upper partial at 1.47 times the ring, 4557 Hz for the second hit, is no whole
      // multiple, which makes the ring sound metallic.
      v += h.level * (0.7f * noise * std::exp(-d / 0.004f) + 0.35f * std::sin(kTwoPi * h.ring * d) * std::exp(-d / 0.05f) +
                      0.25f * std::sin(kTwoPi * h.ring * 1.47f * d) * std::exp(-d / 0.03f));
    }
    s[std::size_t(i)] = v;
  }
  FadeOut(s, Samples(0.02f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.75f);
  return ToClip("weaponequip", s);
}

}  // namespace content
