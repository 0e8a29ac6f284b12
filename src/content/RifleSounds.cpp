// Rifle shots and the clicks and slides of their actions.
#include "content/RifleSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Noise.h"
#include "content/RifleModels.h"
#include "content/Synth.h"

namespace content {

namespace {

using namespace synth;

// What makes one rifle's shot its own: a brighter or darker crack, the weight of the blast, how
// long the report rolls over the land and when the echo comes back.
struct ShotProfile {
  const char* name;
  float crackHz;     // high-pass of the supersonic crack
  float bodyHz;      // the blast's low thump settles here
  float bodyDecay;   // seconds
  float blastDecay;  // seconds of the broadband blast
  float tailDecay;   // seconds of the rolling report
  float tailGain;
  float echoDelay;  // seconds to the first echo from the tree line
  float length;     // seconds
  std::uint32_t seed;
};
const ShotProfile kShots[kRifleCount] = {
    {"rifle_fire1", 2500, 95, 0.050f, 0.030f, 0.35f, 0.30f, 0.18f, 1.3f, 11},
    {"rifle_fire2", 3200, 120, 0.040f, 0.025f, 0.30f, 0.26f, 0.21f, 1.2f, 12},
    {"rifle_fire3", 1800, 70, 0.080f, 0.045f, 0.55f, 0.36f, 0.26f, 1.8f, 13},
    {"rifle_fire4", 3600, 140, 0.035f, 0.020f, 0.28f, 0.24f, 0.15f, 1.1f, 14},
    {"rifle_fire5", 2900, 105, 0.050f, 0.030f, 0.42f, 0.30f, 0.22f, 1.4f, 15},
    {"rifle_fire6", 2000, 80, 0.070f, 0.040f, 0.60f, 0.38f, 0.30f, 1.9f, 16},
    {"rifle_fire7", 1600, 60, 0.090f, 0.050f, 0.75f, 0.42f, 0.34f, 2.2f, 17},
};

engine::AudioClip MakeShot(const ShotProfile& shot) {
  const int n = Samples(shot.length);
  std::vector<float> blast(std::size_t(n), 0.0f), s(std::size_t(n), 0.0f);
  Rng rng(shot.seed);
  Biquad crack = Biquad::HighPass(shot.crackHz);
  Biquad blastTone = Biquad::LowPass(shot.crackHz * 0.8f);
  Biquad rumble = Biquad::LowPass(500.0f);
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / float(kSampleRate);
    const float noise = rng.Range(-1.0f, 1.0f);
    // The thump falls from twice its pitch to its rest within a few milliseconds.
    const float hz = shot.bodyHz * (1.0f + 1.2f * std::exp(-t / 0.006f));
    phase += hz / float(kSampleRate);
    const float body = std::sin(kTwoPi * phase) * std::exp(-t / shot.bodyDecay);
    const float b = blastTone.Process(noise) * std::exp(-t / shot.blastDecay);
    blast[std::size_t(i)] = b;
    const float attack = 1.0f - std::exp(-t / 0.02f);
    const float roll = rumble.Process(noise) * attack * std::exp(-t / shot.tailDecay) * shot.tailGain * 3.0f;
    s[std::size_t(i)] = 1.4f * crack.Process(noise) * std::exp(-t / 0.004f) + 1.1f * b + 0.9f * body + roll;
  }
  // Two echoes of the blast from the tree line, dull and late.
  for (int k = 1; k <= 2; ++k) {
    const int delay = Samples(shot.echoDelay * float(k));
    Biquad dull = Biquad::LowPass(900.0f / float(k));
    const float gain = 0.35f / float(k * k);
    for (int i = delay; i < n; ++i) s[std::size_t(i)] += gain * dull.Process(blast[std::size_t(i - delay)]);
  }
  // A soft limit gives the report its punch.
  for (float& v : s) v = std::tanh(v * 1.6f);
  FadeIn(s, Samples(0.0004f));
  FadeOut(s, Samples(0.25f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.85f);
  return ToClip(shot.name, s);
}

// A metal click: a noise tick that rings at the part's pitch.
void AddClick(std::vector<float>& s, float at, float ringHz, float ringDecay, float gain, std::uint32_t seed) {
  Rng rng(seed);
  Biquad band = Biquad::BandPass(ringHz * 1.4f, 3.0f);
  const int from = Samples(at), count = Samples(ringDecay * 6 + 0.01f);
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float t = float(i) / float(kSampleRate);
    const float tick = band.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.0025f);
    const float ring = std::sin(kTwoPi * ringHz * t) * std::exp(-t / ringDecay) +
                       0.5f * std::sin(kTwoPi * ringHz * 2.76f * t) * std::exp(-t / (ringDecay * 0.5f));
    s[std::size_t(from + i)] += gain * (1.3f * tick + 0.5f * ring);
  }
}

// Metal sliding on metal: band-passed noise whose centre moves while it swells and fades.
void AddSlide(std::vector<float>& s, float at, float length, float fromHz, float toHz, float gain, std::uint32_t seed) {
  Rng rng(seed);
  const int from = Samples(at), count = Samples(length);
  Biquad band = Biquad::BandPass(fromHz, 2.0f);
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float u = float(i) / float(count);
    // A new filter every few milliseconds follows the sweep.
    if (i % 256 == 0) band = Biquad::BandPass(fromHz + (toHz - fromHz) * u, 2.0f);
    const float env = std::sin(3.14159265f * u) * (0.7f + 0.3f * Hash01(i / 400, 0, seed));
    s[std::size_t(from + i)] += gain * env * band.Process(rng.Range(-1.0f, 1.0f));
  }
}

// A dull knock of a part seating home.
void AddThunk(std::vector<float>& s, float at, float hz, float decay, float gain) {
  const int from = Samples(at), count = Samples(decay * 6);
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float t = float(i) / float(kSampleRate);
    s[std::size_t(from + i)] += gain * std::sin(kTwoPi * hz * t * (1.0f + 0.5f * std::exp(-t / 0.004f))) * std::exp(-t / decay);
  }
}

engine::AudioClip Finish(const char* name, std::vector<float>& s) {
  FadeIn(s, Samples(0.0005f));
  FadeOut(s, Samples(0.02f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.75f);
  return ToClip(name, s);
}

}  // namespace

engine::AudioClip MakeRifleFire1() { return MakeShot(kShots[0]); }
engine::AudioClip MakeRifleFire2() { return MakeShot(kShots[1]); }
engine::AudioClip MakeRifleFire3() { return MakeShot(kShots[2]); }
engine::AudioClip MakeRifleFire4() { return MakeShot(kShots[3]); }
engine::AudioClip MakeRifleFire5() { return MakeShot(kShots[4]); }
engine::AudioClip MakeRifleFire6() { return MakeShot(kShots[5]); }
engine::AudioClip MakeRifleFire7() { return MakeShot(kShots[6]); }

engine::AudioClip MakeBoltStart() {
  // The handle lifts with a click, then the bolt draws back.
  std::vector<float> s(std::size_t(Samples(0.32f)), 0.0f);
  AddClick(s, 0.0f, 2300, 0.012f, 0.9f, 31);
  AddSlide(s, 0.05f, 0.16f, 1800, 3600, 0.7f, 32);
  AddClick(s, 0.215f, 3100, 0.008f, 0.6f, 33);
  return Finish("rifle_boltstart", s);
}

engine::AudioClip MakeBoltEnd() {
  // The bolt runs forward, seats with a clack, and the handle locks down.
  std::vector<float> s(std::size_t(Samples(0.34f)), 0.0f);
  AddSlide(s, 0.0f, 0.12f, 3400, 1600, 0.6f, 41);
  AddThunk(s, 0.12f, 420, 0.02f, 0.6f);
  AddClick(s, 0.12f, 1500, 0.015f, 1.0f, 42);
  AddClick(s, 0.24f, 2600, 0.01f, 0.7f, 43);
  return Finish("rifle_boltend", s);
}

engine::AudioClip MakeReloadStart() {
  // The catch gives, and the empty magazine slides out.
  std::vector<float> s(std::size_t(Samples(0.45f)), 0.0f);
  AddClick(s, 0.0f, 1900, 0.01f, 0.9f, 51);
  AddSlide(s, 0.06f, 0.26f, 1200, 2400, 0.55f, 52);
  AddThunk(s, 0.33f, 240, 0.03f, 0.35f);
  return Finish("rifle_reloadstart", s);
}

engine::AudioClip MakeReloadEnd() {
  // A full magazine pushed home: a slide, a heavy seat and the latch.
  std::vector<float> s(std::size_t(Samples(0.42f)), 0.0f);
  AddSlide(s, 0.0f, 0.16f, 1400, 900, 0.5f, 61);
  AddThunk(s, 0.16f, 180, 0.04f, 0.9f);
  AddClick(s, 0.16f, 1300, 0.02f, 0.8f, 62);
  AddClick(s, 0.27f, 2800, 0.008f, 0.6f, 63);
  return Finish("rifle_reloadend", s);
}

engine::AudioClip MakeDryClick() {
  std::vector<float> s(std::size_t(Samples(0.12f)), 0.0f);
  AddClick(s, 0.0f, 2700, 0.01f, 1.0f, 71);
  return Finish("rifle_dryclick", s);
}

}  // namespace content
