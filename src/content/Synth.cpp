/*
 * Supplies the pieces for making mono sound from float samples. Biquad filters one sample per call
 * and remembers the last two, Envelope gives the gain at a moment, and the buffer functions work
 * in place. Order matters: remove DC before fading, since RemoveDc shifts the ends, and normalise
 * after steps that change the peak. ToClip comes last, as it clips and rounds to 16 bits.
 */
#include "content/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

int Samples(float seconds) { return int(std::lround(double(seconds) * kSampleRate)); }

// Twelve notes double the pitch: 81 gives 880 Hz. Fractions detune between notes.
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

namespace {

struct Coefficients {
  float cosw, alpha;
};
// The clamp tops out at 19845 Hz, under half the sample rate, so the sine and thus alpha stay
// positive and the filter stable. The floor on q prevents division by zero.
Coefficients Prepare(float hz, float q) {
  float w = kTwoPi * std::clamp(hz, 10.0f, kSampleRate * 0.45f) / float(kSampleRate);
  return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

// Dividing by a0 here spares Process() the division. A constant input passes at gain 1.
Biquad Biquad::LowPass(float hz, float q) {
  auto [c, a] = Prepare(hz, q);
  Biquad f;
  float a0 = 1 + a;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

// The b terms sum to zero, so a constant offset is blocked.
Biquad Biquad::HighPass(float hz, float q) {
  auto [c, a] = Prepare(hz, q);
  Biquad f;
  float a0 = 1 + a;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  auto [c, a] = Prepare(hz, q);
  Biquad f;
  float a0 = 1 + a;
  f.b0_ = a / a0;  // 0 dB peak gain
  f.b1_ = 0;
  f.b2_ = -a / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

// Carries history between calls, so give each signal its own filter. Older values must shift
// first, or they would be overwritten.
float Biquad::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// With attack 0.01, decay 0.2 and sustain 0.5, the level at 0.21 s is 0.5 + 0.5/e, about 0.68. A
// note of 0.005 s ends mid-attack and releases from 0.5.
float Envelope::At(float t, float length) const {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0f;
    float d = decay > 0 ? std::exp(-(u - attack) / decay) : 0.0f;
    return sustain + (1.0f - sustain) * d;
  };
  if (t < length) return held(t);
  if (release <= 0 || t >= length + release) return 0;
  // Release from wherever the note was, along a smooth cosine.
  float r = (t - length) / release;
  return held(length) * 0.5f * (1.0f + std::cos(r * kTwoPi * 0.5f));
}

void RemoveDc(std::vector<float>& s) {
  if (s.empty()) return;
  // Summed in double, because long sounds would lose precision in float.
  double sum = 0;
  for (float v : s) sum += v;
  float mean = float(sum / double(s.size()));
  for (float& v : s) v -= mean;
}

void RemoveDcKeepingEnds(std::vector<float>& s) {
  if (s.size() < 2) return;
  double sum = 0, windowSum = 0;
  std::vector<float> w(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    float x = std::sin(float(i) / float(s.size() - 1) * kTwoPi * 0.5f);
    w[i] = x * x;
    sum += s[i];
    windowSum += w[i];
  }
  // Chosen so that the amount taken away adds up to the whole sum, leaving a mean of zero.
  float k = float(sum / windowSum);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] -= k * w[i];
}

void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // Near silence is left alone, or the gain would blow up.
  if (m < 1e-9f) return;
  float k = peak / m;
  for (float& v : s) v *= k;
}

void FadeIn(std::vector<float>& s, int samples) {
  int n = std::min<int>(samples, int(s.size()));
  for (int i = 0; i < n; ++i) s[std::size_t(i)] *= float(i) / float(n);
}

void FadeOut(std::vector<float>& s, int samples) {
  int n = std::min<int>(samples, int(s.size()));
  // Counts back from the end, so the very last sample becomes 0.
  for (int i = 0; i < n; ++i) s[s.size() - 1 - std::size_t(i)] *= float(i) / float(n);
}

// With 1100 samples and a loop of 1000, s[0] becomes the old s[1000], which naturally follows
// s[999]. Keep the overlap no longer than the loop, or the fade is cut short.
void CrossfadeLoop(std::vector<float>& s, int loopLength) {
  int overlap = int(s.size()) - loopLength;
  if (loopLength <= 0 || overlap <= 0) return;
  for (int i = 0; i < overlap; ++i) {
    float w = (float(i) / float(overlap)) * kTwoPi * 0.25f;
    s[std::size_t(i)] = s[std::size_t(i)] * std::sin(w) + s[std::size_t(loopLength + i)] * std::cos(w);
  }
  s.resize(std::size_t(loopLength));
}

engine::AudioClip ToClip(std::string name, const std::vector<float>& s) {
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSampleRate;
  clip.channels = 1;
  clip.samples.reserve(s.size());
  // Clamped before the cast, so loud peaks flatten instead of wrapping round.
  for (float v : s) clip.samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
  return clip;
}

}  // namespace content::synth
