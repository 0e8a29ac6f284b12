// Strikes on the land, trees, rocks, water and bodies, and the spent case's clink.
#include "content/ImpactSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Noise.h"
#include "content/Sounds.h"
#include "content/Synth.h"

namespace content {

namespace {

using namespace synth;

// Filtered noise under an exponential decay, added from `at` on.
void AddNoiseBurst(std::vector<float>& s, float at, float decay, Biquad filter, float gain, std::uint32_t seed) {
  // The filter arrives by value, so the burst runs its own copy and leaves no state behind for the
  // next one.
  Rng rng(seed);
  // After seven decay times the level is down to e^-7, about 0.001, so stopping there is not heard
  // as a cut. The loop also stops at the end of the buffer, so a late start is shortened rather
  // than written past it.
  const int from = Samples(at), count = Samples(decay * 7);
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float t = float(i) / float(kSampleRate);
    s[std::size_t(from + i)] += gain * filter.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / decay);
  }
}

// A tone falling from `fromHz` to `toHz` while it dies away: the body of a knock or thud.
void AddDroppingTone(std::vector<float>& s, float at, float fromHz, float toHz, float drop, float decay, float gain) {
  const int from = Samples(at), count = Samples(decay * 7);
  float phase = 0;
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float t = float(i) / float(kSampleRate);
    // Phase is summed in cycles because the frequency changes with every sample; computing it as
    // frequency times t would bend the pitch wrongly. For 140 to 55 Hz with a drop of 0.01, the
    // tone is at about 86 Hz after 10 ms.
    phase += (toHz + (fromHz - toHz) * std::exp(-t / drop)) / float(kSampleRate);
    s[std::size_t(from + i)] += gain * std::sin(kTwoPi * phase) * std::exp(-t / decay);
  }
}

// Short crackles scattered after the strike: dirt falling back, wood splitting, drops.
void AddCrackles(std::vector<float>& s, float from, float to, int count, float hz, float gain, std::uint32_t seed) {
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    const float at = rng.Range(from, to);
    // Falls from 1 for a crackle at the start of the span to almost 0 at its end. The small addend
    // avoids dividing by zero when the span is empty.
    const float fade = 1.0f - (at - from) / (to - from + 1e-6f);
    // A seed derived from k gives each crackle its own noise; with a shared seed they would all
    // repeat the same samples.
    AddNoiseBurst(s, at, rng.Range(0.0015f, 0.004f), Biquad::BandPass(hz * rng.Range(0.7f, 1.4f), 2.0f),
                  gain * fade * rng.Range(0.4f, 1.0f), seed * 31u + std::uint32_t(k));
  }
}

// Shared finish for the strikes, working on the buffer in place. Levelling comes last because the
// fades and the offset removal both change the peak.
engine::AudioClip Done(const std::string& name, std::vector<float>& s, float peak = 0.8f) {
  FadeIn(s, Samples(0.0004f));
  FadeOut(s, Samples(0.03f));
  RemoveDcKeepingEnds(s);
  Normalize(s, peak);
  return ToClip(name, s);
}

// Pitch scales the frequencies but not the durations, so the lower take is duller and no longer.
// The last crackle ends by about 0.48 s, before the closing fade of the 0.55 s buffer begins.
engine::AudioClip Ground(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.55f)), 0.0f);
  AddDroppingTone(s, 0, 140 * pitch, 55 * pitch, 0.01f, 0.05f, 0.9f);
  AddNoiseBurst(s, 0, 0.03f, Biquad::LowPass(1400 * pitch), 1.0f, seed);
  AddCrackles(s, 0.03f, 0.45f, 26, 2600 * pitch, 0.35f, seed + 1);
  return Done(name, s);
}

engine::AudioClip Wood(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.5f)), 0.0f);
  // The initial snap ignores pitch; only the two ringing tones and the splinters below follow it.
  AddNoiseBurst(s, 0, 0.004f, Biquad::HighPass(1800), 1.2f, seed);
  AddDroppingTone(s, 0, 620 * pitch, 410 * pitch, 0.006f, 0.045f, 0.8f);
  AddDroppingTone(s, 0, 1350 * pitch, 1150 * pitch, 0.004f, 0.025f, 0.35f);
  AddCrackles(s, 0.01f, 0.3f, 18, 3400 * pitch, 0.45f, seed + 1);
  return Done(name, s);
}

engine::AudioClip Stone(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.9f)), 0.0f);
  AddNoiseBurst(s, 0, 0.006f, Biquad::HighPass(2500), 1.4f, seed);
  AddDroppingTone(s, 0, 900 * pitch, 700 * pitch, 0.003f, 0.02f, 0.5f);
  // The ricochet: a whine gliding down as the fragment flies off.
  const int from = Samples(0.02f), count = Samples(0.75f);
  float phase = 0;
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float u = float(i) / float(count);
    // Glides from 3600 Hz down to 1900 Hz at pitch 1.
    const float hz = (3600 - 1700 * u) * pitch;
    phase += hz / float(kSampleRate);
    // Zero at both ends, so the whine starts and stops without a click. The square root brings the
    // swell forward: the sine already peaks at a quarter of the length, where the envelope is
    // 0.75.
    const float env = std::sin(3.14159265f * std::sqrt(u)) * (1.0f - u);
    // The inner sine shifts the phase 23 times a second by up to 0.6 radians, giving the whine its
    // flutter.
    s[std::size_t(from + i)] += 0.45f * env * std::sin(kTwoPi * phase + 0.6f * std::sin(kTwoPi * 23 * float(i) / kSampleRate));
  }
  AddCrackles(s, 0.02f, 0.25f, 8, 4200 * pitch, 0.3f, seed + 1);
  return Done(name, s, 0.75f);
}

engine::AudioClip Water(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.8f)), 0.0f);
  AddDroppingTone(s, 0, 320 * pitch, 120 * pitch, 0.02f, 0.04f, 0.6f);
  AddNoiseBurst(s, 0, 0.09f, Biquad::BandPass(1600 * pitch, 0.8f), 1.1f, seed);
  // Drops falling back: little rising blips.
  Rng rng(seed + 7);
  for (int k = 0; k < 14; ++k) {
    // The latest drop starts at 0.65 s and lasts 0.02 s, well inside the 0.8 s buffer.
    const float at = rng.Range(0.12f, 0.65f);
    const int start = Samples(at), count = Samples(0.02f);
    const float hz = rng.Range(900, 2200) * pitch;
    float phase = 0;
    for (int i = 0; i < count && start + i < int(s.size()); ++i) {
      const float t = float(i) / float(kSampleRate);
      // The frequency rises by 24% over the 20 ms of a drop: 1000 Hz ends near 1240 Hz.
      phase += hz * (1.0f + 12.0f * t) / float(kSampleRate);
      s[std::size_t(start + i)] += 0.25f * std::sin(kTwoPi * phase) * std::exp(-t / 0.006f);
    }
  }
  return Done(name, s);
}

engine::AudioClip Flesh(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.35f)), 0.0f);
  AddDroppingTone(s, 0, 180 * pitch, 70 * pitch, 0.008f, 0.06f, 1.0f);
  AddNoiseBurst(s, 0, 0.025f, Biquad::LowPass(900 * pitch), 1.0f, seed);
  // The second burst enters 4 ms late and fades more slowly, so it trails the first blow instead
  // of merging with it.
  AddNoiseBurst(s, 0.004f, 0.05f, Biquad::BandPass(600 * pitch, 1.5f), 0.5f, seed + 1);
  return Done(name, s, 0.85f);
}

engine::AudioClip Clink(const char* name, std::uint32_t seed, float pitch) {
  std::vector<float> s(std::size_t(Samples(0.4f)), 0.0f);
  // A thin brass tube rings at a few inharmonic partials.
  const float partials[] = {1.0f, 2.76f, 5.4f};
  const float gains[] = {0.6f, 0.4f, 0.2f};
  // Start and end frequency are equal, so the tone holds its pitch and the drop time of 1 matters
  // only in being non-zero. Higher partials die sooner: 0.06, 0.03 and 0.02 s. The top one is at
  // 16740 Hz for pitch 1, so a higher pitch must still keep it below half of kSampleRate.
  for (int p = 0; p < 3; ++p) AddDroppingTone(s, 0, 3100 * pitch * partials[p], 3100 * pitch * partials[p], 1, 0.06f / float(p + 1), gains[p]);
  AddNoiseBurst(s, 0, 0.002f, Biquad::HighPass(3000), 0.6f, seed);
  // A second, softer touch as it rolls.
  for (int p = 0; p < 3; ++p)
    AddDroppingTone(s, 0.11f, 3050 * pitch * partials[p], 3050 * pitch * partials[p], 1, 0.04f / float(p + 1), gains[p] * 0.4f);
  return Done(name, s, 0.5f);
}

}  // namespace

// The two takes of a surface differ in seed and pitch. The clip names here are repeated in kTakes
// below and must stay the same in both places.
engine::AudioClip MakeImpactGround1() { return Ground("impact_ground1", 101, 1.0f); }
engine::AudioClip MakeImpactGround2() { return Ground("impact_ground2", 102, 0.88f); }
engine::AudioClip MakeImpactWood1() { return Wood("impact_wood1", 111, 1.0f); }
engine::AudioClip MakeImpactWood2() { return Wood("impact_wood2", 112, 0.9f); }
engine::AudioClip MakeImpactStone1() { return Stone("impact_stone1", 121, 1.0f); }
engine::AudioClip MakeImpactStone2() { return Stone("impact_stone2", 122, 1.12f); }
engine::AudioClip MakeImpactWater1() { return Water("impact_water1", 131, 1.0f); }
engine::AudioClip MakeImpactWater2() { return Water("impact_water2", 132, 0.85f); }
engine::AudioClip MakeImpactFlesh1() { return Flesh("impact_flesh1", 141, 1.0f); }
engine::AudioClip MakeImpactFlesh2() { return Flesh("impact_flesh2", 142, 0.85f); }
engine::AudioClip MakeShellClink1() { return Clink("shell_clink1", 151, 1.0f); }
engine::AudioClip MakeShellClink2() { return Clink("shell_clink2", 152, 0.93f); }

// The surface name must match exactly, including case. The pointers refer to the clips that Sound
// returns, so the caller does not own them.
std::vector<const engine::AudioClip*> ImpactSounds(std::string_view surface) {
  static constexpr struct {
    std::string_view surface, first, second;
  } kTakes[] = {
      {"Ground", "impact_ground1", "impact_ground2"}, {"Wood", "impact_wood1", "impact_wood2"},
      {"Stone", "impact_stone1", "impact_stone2"},    {"Water", "impact_water1", "impact_water2"},
      {"Flesh", "impact_flesh1", "impact_flesh2"},    {"Shell", "shell_clink1", "shell_clink2"},
  };
  for (const auto& t : kTakes)
    if (t.surface == surface) return {&Sound(t.first), &Sound(t.second)};
  return {};
}

}  // namespace content
