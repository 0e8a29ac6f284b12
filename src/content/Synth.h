// Building blocks for synthesised sounds: filters, pitches, envelopes, loop seams and the
// conversion to 16-bit clips. Signals are float, full scale 1.0.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 6.28318530718f;

int Samples(float seconds);
// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

// RBJ biquad, direct form I.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, then exponential decay towards `sustain`, then a release after `length` seconds.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.2f;  // time constant
  float sustain = 1.0f;
  float release = 0.1f;
  float At(float t, float length) const;
  float Duration(float length) const { return length + release; }
};

void RemoveDc(std::vector<float>& s);
// The same for one-shot sounds: the correction follows a sine-squared window, so faded ends stay at 0.
void RemoveDcKeepingEnds(std::vector<float>& s);
// Scales so the largest magnitude is `peak` (e.g. 0.7 for about -3 dBFS); silence stays silence.
void Normalize(std::vector<float>& s, float peak);
void FadeIn(std::vector<float>& s, int samples);
void FadeOut(std::vector<float>& s, int samples);
// Seamless loop from a signal `loopLength + overlap` long: the overlap past the end is faded into
// the start (equal power), so the last sample runs on into the first.
void CrossfadeLoop(std::vector<float>& s, int loopLength);
engine::AudioClip ToClip(std::string name, const std::vector<float>& s);

}  // namespace content::synth
