// The hunt's outcome and countdown sounds.
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "content/SoundGenerators.h"
#include "content/Synth.h"

namespace content {

namespace {

using namespace synth;

// A bright plucked-brass tone: a few harmonics, the upper ones fading first.
void AddTone(std::vector<float>& s, float start, float length, float midi, float gain, float brightness) {
  const float hz = NoteHz(midi);
  const Envelope env{0.008f, 0.35f, 0.35f, 0.25f};
  const int from = Samples(start);
  const int count = Samples(env.Duration(length));
  float phase = 0;
  for (int i = 0; i < count && from + i < int(s.size()); ++i) {
    const float t = float(i) / float(kSampleRate);
    phase += hz / float(kSampleRate);
    if (phase >= 1.0f) phase -= 1.0f;
    float v = 0;
    for (int h = 1; h <= 5; ++h) {
      const float fade = std::exp(-t * (1.5f + brightness * float(h * h) * 0.6f));
      v += std::sin(kTwoPi * phase * float(h)) * fade / float(h);
    }
    s[std::size_t(from + i)] += gain * env.At(t, length) * v;
  }
}

// A short room: a few spaced, damped echoes so the notes do not sound dry.
void AddRoom(std::vector<float>& s, float amount) {
  const int taps[] = {Samples(0.043f), Samples(0.071f), Samples(0.113f), Samples(0.167f)};
  const float gains[] = {0.5f, 0.35f, 0.25f, 0.15f};
  std::vector<float> dry = s;
  for (int k = 0; k < 4; ++k)
    for (std::size_t i = std::size_t(taps[k]); i < s.size(); ++i) s[i] += amount * gains[k] * dry[i - std::size_t(taps[k])];
}

}  // namespace

engine::AudioClip MakeMissionComplete() {
  // A rising fanfare in C: G C E, then a held G over a C chord.
  std::vector<float> s(std::size_t(Samples(2.4f)), 0.0f);
  const struct {
    float at, length, midi, gain;
  } notes[] = {{0.00f, 0.12f, 67, 0.8f}, {0.13f, 0.12f, 72, 0.8f}, {0.26f, 0.12f, 76, 0.8f},
               {0.40f, 1.10f, 79, 1.0f}, {0.40f, 1.10f, 72, 0.5f}, {0.40f, 1.10f, 64, 0.45f},
               {0.40f, 1.10f, 48, 0.55f}};
  for (const auto& n : notes) AddTone(s, n.at, n.length, n.midi, n.gain, 0.4f);
  AddRoom(s, 0.6f);
  FadeOut(s, Samples(0.3f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.8f);
  return ToClip("completesound", s);
}

engine::AudioClip MakeMissionFailed() {
  // A falling minor sting: two steps down, landing on a low, dull chord with a soft drum thump.
  std::vector<float> s(std::size_t(Samples(2.2f)), 0.0f);
  const struct {
    float at, length, midi, gain;
  } notes[] = {{0.00f, 0.22f, 64, 0.8f}, {0.24f, 0.22f, 63, 0.8f},  {0.48f, 1.00f, 62, 0.8f},
               {0.48f, 1.00f, 58, 0.5f}, {0.48f, 1.00f, 53, 0.45f}, {0.48f, 1.00f, 38, 0.6f}};
  for (const auto& n : notes) AddTone(s, n.at, n.length, n.midi, n.gain, 1.2f);
  // The thump: a falling sine under the last chord.
  const int from = Samples(0.48f);
  float phase = 0;
  for (int i = 0; i < Samples(0.35f); ++i) {
    const float t = float(i) / float(kSampleRate);
    phase += (55.0f + 60.0f * std::exp(-t / 0.03f)) / float(kSampleRate);
    s[std::size_t(from + i)] += 0.9f * std::sin(kTwoPi * phase) * std::exp(-t / 0.09f);
  }
  Biquad dull = Biquad::LowPass(2200.0f);
  for (float& v : s) v = dull.Process(v);
  AddRoom(s, 0.5f);
  FadeOut(s, Samples(0.3f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.8f);
  return ToClip("failedsound", s);
}

engine::AudioClip MakeCountdownWarning() {
  // One second per loop, like the clock: a sharp double tick on the beat, then silence.
  const int n = Samples(1.0f);
  std::vector<float> s(std::size_t(n), 0.0f);
  Rng rng(7);
  Biquad snap = Biquad::BandPass(3200.0f, 2.5f);
  for (float at : {0.0f, 0.09f}) {
    const int from = Samples(at);
    float phase = 0;
    for (int i = 0; i < Samples(0.06f); ++i) {
      const float t = float(i) / float(kSampleRate);
      phase += 1760.0f / float(kSampleRate);
      const float click = snap.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.002f);
      const float beep = std::sin(kTwoPi * phase) * std::exp(-t / 0.018f);
      s[std::size_t(from + i)] += (at == 0.0f ? 1.0f : 0.7f) * (0.6f * beep + 0.8f * click);
    }
  }
  // Both ends stay at silence so the loop has no seam.
  FadeIn(s, Samples(0.0005f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.7f);
  return ToClip("timerwarning", s);
}

}  // namespace content
