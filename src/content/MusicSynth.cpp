// The menu's music: eight calm bars in C (pad, bass, a soft arpeggio and a melody) with a little
// room reverb. Every note is written modulo the loop length, so tails ring on into the start and
// the loop has no seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "content/SoundGenerators.h"
#include "content/Synth.h"

namespace content {

namespace {

using namespace synth;

constexpr float kBpm = 72;
constexpr float kBeat = 60.0f / kBpm;
constexpr int kBars = 8;

struct Chord {
  int bass;
  int voices[3];
};
// C  G  Am  F  C  G  F  G: the last bar leans back into the first.
const Chord kChords[kBars] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                              {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};

struct Note {
  float beat;  // from the start of the piece
  float beats;
  int midi;
};
const Note kMelody[] = {
    {0, 2, 67},  {2, 1, 76},  {3, 1, 74},                // C
    {4, 3, 74},  {7, 1, 71},                             // G
    {8, 2, 72},  {10, 1, 69}, {11, 1, 72},               // Am
    {12, 3, 69},                                         // F
    {16, 1, 67}, {17, 1, 72}, {18, 1, 76}, {19, 1, 79},  // C
    {20, 2, 79}, {22, 1, 77}, {23, 1, 74},               // G
    {24, 2, 72}, {26, 1, 69}, {27, 1, 72},               // F
    {28, 4, 74},                                         // G
};

class LoopBuffer {
 public:
  explicit LoopBuffer(int length) : s_(std::size_t(length), 0.0f) {}
  void Add(long long index, float v) {
    long long n = static_cast<long long>(s_.size());
    s_[std::size_t(((index % n) + n) % n)] += v;
  }
  std::vector<float>& samples() { return s_; }

 private:
  std::vector<float> s_;
};

// A tone of a few harmonics with an envelope and gentle vibrato, written at `start` seconds.
struct Voice {
  std::vector<float> harmonics;
  Envelope env;
  float detuneCents = 0;
  float vibratoDepth = 0;  // fraction of the pitch
  float vibratoHz = 5;
  float vibratoDelay = 0.25f;
};

void Play(LoopBuffer& out, const Voice& v, float start, float length, float hz, float gain, std::uint32_t seed) {
  const int first = Samples(start), count = Samples(v.env.Duration(length));
  const float f = hz * std::pow(2.0f, v.detuneCents / 1200.0f);
  // The oscillator is a rotating phasor (cos, sin), turned once a sample; pitch and envelope are
  // updated once a block. Varied start phases keep stacked voices from phasing.
  const double startPhase = double(kTwoPi) * Hash01(int(seed), 3, 5u);
  double c = std::cos(startPhase), s = std::sin(startPhase);
  constexpr int kBlock = 32;
  for (int i0 = 0; i0 < count; i0 += kBlock) {
    const int n = std::min(kBlock, count - i0);
    const float t0 = float(i0) / float(kSampleRate), t1 = float(i0 + n) / float(kSampleRate);
    const float e0 = v.env.At(t0, length), e1 = v.env.At(t1, length);
    float pitch = f;
    const float tm = (t0 + t1) * 0.5f;
    if (v.vibratoDepth > 0 && tm > v.vibratoDelay)
      pitch *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * (tm - v.vibratoDelay)) *
                          std::min(1.0f, (tm - v.vibratoDelay) * 2.0f);
    const double step = double(kTwoPi) * pitch / kSampleRate;
    const double wc = std::cos(step), ws = std::sin(step);
    for (int j = 0; j < n; ++j) {
      // Harmonics by the sine recurrence sin((k+1)x) = 2cos(x)sin(kx) - sin((k-1)x).
      const float twoCos = float(2.0 * c);
      float prev = 0, cur = float(s), sum = 0;
      for (std::size_t h = 0; h < v.harmonics.size(); ++h) {
        if (pitch * float(h + 1) > kSampleRate * 0.45f) break;
        sum += v.harmonics[h] * cur;
        const float next = twoCos * cur - prev;
        prev = cur;
        cur = next;
      }
      const float env = e0 + (e1 - e0) * float(j) / float(n);
      out.Add(first + i0 + j, sum * env * gain);
      const double nc = c * wc - s * ws;
      s = s * wc + c * ws;
      c = nc;
    }
    const double norm = 1.0 / std::sqrt(c * c + s * s);
    c *= norm;
    s *= norm;
  }
}

// Four damped combs and two all-passes, run over the loop twice so the tail wraps into the start.
std::vector<float> Reverb(const std::vector<float>& dry, float wet) {
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0;
  };
  const int combDelays[4] = {1557, 1617, 1491, 1422};
  const int allDelays[2] = {556, 225};
  std::vector<Comb> combs(4);
  for (int i = 0; i < 4; ++i) combs[std::size_t(i)].line.assign(std::size_t(combDelays[i]), 0.0f);
  std::vector<std::vector<float>> alls(2);
  std::vector<std::size_t> allPos(2, 0);
  for (int i = 0; i < 2; ++i) alls[std::size_t(i)].assign(std::size_t(allDelays[i]), 0.0f);

  std::vector<float> out(dry.size());
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t n = 0; n < dry.size(); ++n) {
      float in = dry[n] * 0.2f, acc = 0;
      for (auto& c : combs) {
        float y = c.line[c.pos];
        c.store = y * 0.7f + c.store * 0.3f;  // damping: highs die first
        c.line[c.pos] = in + c.store * 0.8f;
        if (++c.pos == c.line.size()) c.pos = 0;
        acc += y;
      }
      for (std::size_t a = 0; a < 2; ++a) {
        float buffered = alls[a][allPos[a]];
        float y = buffered - acc;
        alls[a][allPos[a]] = acc + buffered * 0.5f;
        if (++allPos[a] == alls[a].size()) allPos[a] = 0;
        acc = y;
      }
      if (pass == 1) out[n] = dry[n] + acc * wet;
    }
  return out;
}

// The instruments of the menu music.
struct Band {
  Voice pad, bass, bell, lead;
  Band() {
    pad.harmonics = {1.0f, 0.45f, 0.28f, 0.16f, 0.1f, 0.06f};
    pad.env = {0.9f, 1.5f, 0.8f, 1.6f};
    bass.harmonics = {1.0f, 0.35f, 0.12f};
    bass.env = {0.012f, 0.7f, 0.35f, 0.12f};
    bell.harmonics = {1.0f, 0.0f, 0.25f, 0.0f, 0.08f};
    bell.env = {0.004f, 0.25f, 0.0f, 0.2f};
    lead.harmonics = {1.0f, 0.22f, 0.1f, 0.04f};
    lead.env = {0.05f, 0.4f, 0.65f, 0.45f};
    lead.vibratoDepth = 0.004f;
  }
};

}  // namespace

engine::AudioClip MakeMenuMusic() {
  const float bar = 4 * kBeat;
  LoopBuffer mix(Samples(bar * kBars));
  const Band band;
  const Voice &pad = band.pad, &bass = band.bass, &bell = band.bell, &lead = band.lead;

  std::uint32_t seed = 1;
  for (int b = 0; b < kBars; ++b) {
    const Chord& c = kChords[b];
    const float t0 = float(b) * bar;
    // Pad: two slightly detuned voices per note for width.
    for (int v : c.voices)
      for (float cents : {-6.0f, 6.0f}) {
        Voice p = pad;
        p.detuneCents = cents;
        Play(mix, p, t0, bar, NoteHz(float(v)), 0.05f, seed++);
      }
    // Bass: root on one, root again on three, a fifth to walk on the last eighth.
    Play(mix, bass, t0, kBeat * 1.8f, NoteHz(float(c.bass)), 0.3f, seed++);
    Play(mix, bass, t0 + 2 * kBeat, kBeat * 1.3f, NoteHz(float(c.bass)), 0.26f, seed++);
    Play(mix, bass, t0 + 3.5f * kBeat, kBeat * 0.4f, NoteHz(float(c.bass + 7)), 0.18f, seed++);
    // Arpeggio in eighths, an octave up.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e)
      Play(mix, bell, t0 + float(e) * kBeat * 0.5f, kBeat * 0.4f, NoteHz(float(c.voices[pattern[e]] + 12)),
           e == 0 ? 0.07f : 0.05f, seed++);
  }
  for (const auto& n : kMelody) Play(mix, lead, n.beat * kBeat, n.beats * kBeat * 0.95f, NoteHz(float(n.midi)), 0.17f, seed++);

  std::vector<float> s = Reverb(mix.samples(), 0.35f);
  RemoveDc(s);
  Normalize(s, 0.7f);  // about -3 dBFS
  return ToClip("bgmusic", s);
}

engine::AudioClip MakeMenuMusicIntro() {
  // A rising C major flourish over a swelling chord, in the loop's tempo and key, so it can play
  // over the loop's first bar.
  const float bar = 4 * kBeat;
  LoopBuffer mix(Samples(bar + 2.0f));
  const Band band;
  std::uint32_t seed = 500;
  for (int v : {48, 55, 60, 64}) {
    Voice swell = band.pad;
    swell.env = {1.2f, 2.0f, 0.7f, 1.2f};
    Play(mix, swell, 0, bar * 0.7f, NoteHz(float(v)), 0.07f, seed++);
  }
  Play(mix, band.bass, 0, kBeat * 2, NoteHz(36), 0.3f, seed++);
  const int rise[8] = {60, 64, 67, 72, 76, 79, 84, 88};
  for (int i = 0; i < 8; ++i)
    Play(mix, band.bell, float(i) * kBeat / 3.0f, kBeat * 0.5f, NoteHz(float(rise[i])), 0.09f + 0.01f * float(i), seed++);
  std::vector<float> s = Reverb(mix.samples(), 0.35f);
  FadeIn(s, Samples(0.003f));
  FadeOut(s, Samples(0.4f));
  RemoveDcKeepingEnds(s);
  Normalize(s, 0.5f);
  return ToClip("bgmusic_intro", s);
}

}  // namespace content
