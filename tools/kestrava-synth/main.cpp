// kestrava-synth OUTDIR: synthesises the game's music loops and sound effects as 16-bit WAV (mono;
// the traffic loop in stereo)
// at 44.1 kHz under OUTDIR (Music/*.wav, Sound/**/*.wav). tools/make-audio encodes them to
// the Ogg Vorbis files under content/. Everything is computed from fixed seeds: the same program
// writes the same files.
//
// Music is written into a circular buffer (a note that rings past the end of the loop continues at
// its start), so every loop is seamless by construction; every note has an attack and a release,
// so nothing clicks. Each loop is brought to the same RMS level and then kept below full scale.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift: a noise source that plays the same everywhere.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double white() { return (next() / 4294967295.0) * 2.0 - 1.0; }
  int pick(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A buffer that sounds written past its end wrap around to the beginning (for loops), or are dropped.
struct Track {
  std::vector<double> s;
  bool circular;
  Track(double seconds, bool loop) : s(static_cast<size_t>(std::llround(seconds * kRate)), 0.0), circular(loop) {}
  void add(long i, double v) {
    const long n = static_cast<long>(s.size());
    if (circular) {
      s[static_cast<size_t>(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < n) {
      s[static_cast<size_t>(i)] += v;
    }
  }
};

// Attack, exponential decay towards `sustain`, release after `hold` seconds. Starts and ends at 0.
double envelope(double t, double attack, double decay, double sustain, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  double level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  if (t < hold) return level;
  double atHold = sustain + (1 - sustain) * std::exp(-(std::max(hold, attack) - attack) / decay);
  double r = (t - hold) / release;
  return r >= 1 ? 0 : atHold * (1 - r) * (1 - r);
}

enum class Voice { Lead, Bass, Arp, Pad, Bell };

// One pitched note. The waveforms are sums of a few harmonics, so nothing aliases.
void note(Track& tr, double start, double length, double midi, double gain, Voice voice) {
  const double hz = midiHz(midi);
  double attack = 0.005, decay = 0.2, sustain = 0.6, release = 0.08;
  double tail = release;
  switch (voice) {
    case Voice::Lead: attack = 0.01; decay = 0.25; sustain = 0.55; release = 0.12; break;
    case Voice::Bass: attack = 0.004; decay = 0.18; sustain = 0.5; release = 0.05; break;
    case Voice::Arp: attack = 0.003; decay = 0.07; sustain = 0.0; release = 0.05; break;
    case Voice::Pad: attack = 0.08; decay = 0.6; sustain = 0.7; release = 0.3; break;
    case Voice::Bell: attack = 0.002; decay = 0.35; sustain = 0.0; release = 0.3; break;
  }
  tail = release;
  const long first = std::lround(start * kRate);
  const long count = std::lround((length + tail) * kRate);
  for (long k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double env = envelope(t, attack, decay, sustain, length, release);
    if (env <= 0 && t > attack) continue;
    double v = 0;
    const double ph = 2 * kPi * hz * t;
    switch (voice) {
      case Voice::Lead: {
        // A soft square with a little delayed vibrato.
        const double vib = 0.004 * std::min(1.0, t * 3) * std::sin(2 * kPi * 5.5 * t);
        const double p = ph * (1 + vib);
        v = std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 6 + std::sin(7 * p) / 12;
        v *= 0.7;
        break;
      }
      case Voice::Bass:
        for (int h = 1; h <= 6; ++h) v += std::sin(h * ph) / h * std::exp(-t * 4.0 * (h - 1) / 3.0);
        v *= 0.8;
        break;
      case Voice::Arp: v = std::sin(ph) + 0.5 * std::sin(2 * ph) + 0.2 * std::sin(3 * ph); break;
      case Voice::Pad:
        v = std::sin(ph) + 0.4 * std::sin(ph * 1.003 + 1.0) + 0.25 * std::sin(2 * ph * 0.998);
        v *= 0.6;
        break;
      case Voice::Bell: v = std::sin(ph) + 0.3 * std::sin(2.76 * ph) * std::exp(-t * 6); break;
    }
    tr.add(first + k, v * env * gain);
  }
}

void kick(Track& tr, double start, double gain) {
  const long first = std::lround(start * kRate);
  double phase = 0;
  for (long k = 0; k < kRate * 0.35; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double hz = 45 + 110 * std::exp(-t * 28);
    phase += 2 * kPi * hz / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t * 9);
    tr.add(first + k, std::sin(phase) * env * gain);
  }
}

void snare(Track& tr, double start, double gain, Noise& noise) {
  const long first = std::lround(start * kRate);
  double low = 0, prev = 0;
  for (long k = 0; k < kRate * 0.25; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    low += 0.35 * (w - low);
    const double band = low - prev * 0.6;
    prev = low;
    const double env = std::min(1.0, t / 0.001) * std::exp(-t * 18);
    const double tone = std::sin(2 * kPi * 185 * t) * std::exp(-t * 30);
    tr.add(first + k, (band * 0.9 + tone * 0.6) * env * gain);
  }
}

void hat(Track& tr, double start, double gain, double length, Noise& noise) {
  const long first = std::lround(start * kRate);
  double prev = 0;
  for (long k = 0; k < kRate * length; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    const double high = w - prev;
    prev = w;
    const double env = std::min(1.0, t / 0.0008) * std::exp(-t * (3.0 / length));
    tr.add(first + k, high * env * gain * 0.5);
  }
}

// ---------------------------------------------------------------- music

struct Song {
  const char* name;
  double bpm;
  int root;                  // MIDI note of the key's tonic
  bool minor;
  std::vector<int> chords;   // scale degrees (0-based) of the chord roots, one chord per bar
  int bars;
  uint32_t seed;
  int drumStyle;             // 0 straight, 1 syncopated, 2 driving, 3 light
  int arpStyle;              // 0 up, 1 up-down, 2 broken
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int scaleNote(const Song& song, int degree) {
  const int* scale = song.minor ? kMinor : kMajor;
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int index = degree - octave * 7;
  return song.root + octave * 12 + scale[index];
}

// A phrase of four bars: per eighth-note step, a scale degree or -100 for a rest.
std::vector<int> makePhrase(const Song& song, Noise& rng, int firstBar) {
  std::vector<int> steps(32, -100);
  // Rhythms per bar (1 = a note starts on that eighth).
  static const int rhythms[][8] = {{1, 0, 1, 0, 1, 1, 1, 0}, {1, 1, 0, 1, 0, 1, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 0},
                                   {1, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 1, 1, 0, 1, 0, 1}};
  int degree = 4 + rng.pick(3);
  for (int bar = 0; bar < 4; ++bar) {
    const int chord = song.chords[static_cast<size_t>(firstBar + bar) % song.chords.size()];
    const int* rhythm = rhythms[bar == 3 ? 3 : rng.pick(5)];
    for (int e = 0; e < 8; ++e) {
      if (!rhythm[e]) continue;
      if (e == 0 || rng.pick(3) == 0) {
        // On a strong beat: the nearest chord tone.
        int best = degree, bestDistance = 99;
        for (int c : {chord, chord + 2, chord + 4, chord + 7, chord + 9, chord + 11}) {
          int distance = std::abs(c - degree);
          if (distance < bestDistance) bestDistance = distance, best = c;
        }
        degree = best;
      } else {
        degree += (rng.pick(2) ? 1 : -1) * (1 + rng.pick(2));
      }
      degree = std::clamp(degree, 2, 11);
      steps[static_cast<size_t>(bar * 8 + e)] = degree;
    }
  }
  // The phrase ends on a tone of its last chord.
  steps[24] = song.chords[static_cast<size_t>(firstBar + 3) % song.chords.size()] + 7;
  return steps;
}

std::vector<double> renderSong(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double bar = beat * 4;
  Track tr(bar * song.bars, true);
  Noise rng(song.seed), noise(song.seed * 7919u + 3);
  const std::vector<int> phraseA = makePhrase(song, rng, 0);
  const std::vector<int> phraseB = makePhrase(song, rng, 4);
  const double eighth = beat / 2;

  for (int b = 0; b < song.bars; ++b) {
    const double t0 = b * bar;
    const int chord = song.chords[static_cast<size_t>(b) % song.chords.size()];
    const int section = b / 4;  // four-bar sections: intro, A, A', B, A, ...
    const bool intro = section == 0;

    // Bass: the chord root in eighths, with an octave jump on the off-beats of the driving style.
    const int bassRoot = scaleNote(song, chord) - 24;
    for (int e = 0; e < 8; ++e) {
      int n = bassRoot;
      if (song.drumStyle == 2 && e % 2 == 1) n += 12;
      if (song.drumStyle == 1 && e == 7) n = scaleNote(song, chord + 4) - 24;
      if (song.drumStyle == 3 && e % 2 == 1) continue;
      note(tr, t0 + e * eighth, eighth * 0.8, n, 0.30, Voice::Bass);
    }
    // Pad: the chord held for the bar.
    for (int k : {0, 2, 4}) note(tr, t0, bar * 0.95, scaleNote(song, chord + k) - 12, 0.05, Voice::Pad);
    // Arpeggio in sixteenths over the chord.
    if (!intro || song.drumStyle == 3) {
      static const int up[8] = {0, 2, 4, 7, 0, 2, 4, 7}, updown[8] = {0, 2, 4, 7, 9, 7, 4, 2},
                       broken[8] = {0, 4, 2, 7, 4, 9, 7, 2};
      const int* pattern = song.arpStyle == 0 ? up : song.arpStyle == 1 ? updown : broken;
      for (int s = 0; s < 16; ++s)
        note(tr, t0 + s * eighth / 2, eighth / 2 * 0.6, scaleNote(song, chord + pattern[s % 8]), 0.07, Voice::Arp);
    }
    // Lead melody: phrase A, a variation, phrase B, then A again; silent in the intro.
    if (!intro) {
      const std::vector<int>& phrase = (section % 4 == 3) ? phraseB : phraseA;
      const int transpose = (section % 4 == 2) ? 2 : 0;
      for (int e = 0; e < 8; ++e) {
        const int d = phrase[static_cast<size_t>((b % 4) * 8 + e)];
        if (d == -100) continue;
        int length = 1;
        while (e + length < 8 && phrase[static_cast<size_t>((b % 4) * 8 + e + length)] == -100 && length < 3) ++length;
        note(tr, t0 + e * eighth, eighth * length * 0.85, scaleNote(song, d + transpose), 0.20, Voice::Lead);
      }
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      const double t = t0 + q * beat;
      switch (song.drumStyle) {
        case 0:
          if (q == 0 || q == 2) kick(tr, t, 0.55);
          if (q == 1 || q == 3) snare(tr, t, 0.35, noise);
          break;
        case 1:
          if (q == 0) kick(tr, t, 0.55);
          if (q == 1) kick(tr, t + eighth, 0.45);
          if (q == 2) snare(tr, t, 0.35, noise);
          if (q == 3) kick(tr, t + eighth, 0.4);
          break;
        case 2:
          kick(tr, t, 0.5);
          if (q == 1 || q == 3) snare(tr, t, 0.35, noise);
          break;
        case 3:
          if (q == 0) kick(tr, t, 0.45);
          if (q == 2) snare(tr, t, 0.22, noise);
          break;
      }
      hat(tr, t + eighth, 0.16, 0.06, noise);
      if (song.drumStyle == 2) hat(tr, t, 0.08, 0.03, noise);
    }
    // A crash of noise at the start of every section.
    if (b % 4 == 0) hat(tr, t0, 0.18, 0.9, noise);
  }
  return tr.s;
}

// Scales to the RMS level `rms`, then bends the rare peaks above 0.65 softly under 0.85, leaving room
// for the encoder's overshoot.
void master(std::vector<double>& s, double rms) {
  double sum = 0;
  for (double v : s) sum += v * v;
  const double current = std::sqrt(sum / static_cast<double>(s.size()));
  const double gain = rms / current;
  for (double& v : s) {
    v *= gain;
    const double a = std::abs(v);
    if (a > 0.65) v = std::copysign(0.65 + 0.2 * std::tanh((a - 0.65) / 0.2), v);
  }
}

// Normalises a one-shot effect to the peak `peak`.
void normalisePeak(std::vector<double>& s, double peak) {
  double top = 0;
  for (double v : s) top = std::max(top, std::abs(v));
  if (top > 0)
    for (double& v : s) v *= peak / top;
}

// Writes one channel, or two interleaved when `right` is given (of the same length as `s`).
bool writeWav(const std::filesystem::path& path, const std::vector<double>& s, const std::vector<double>* right = nullptr) {
  std::filesystem::create_directories(path.parent_path());
  engine::WavWriter wav(path.string(), right ? 2 : 1, kRate);
  if (!right) {
    wav.write(s.data(), s.size());
  } else {
    std::vector<double> frames(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
      frames[2 * i] = s[i];
      frames[2 * i + 1] = (*right)[i];
    }
    wav.write(frames.data(), s.size());
  }
  return wav.close();
}

// ---------------------------------------------------------------- effects

std::vector<double> tap() {
  Track tr(0.12, false);
  note(tr, 0, 0.01, 84, 1.0, Voice::Bell);
  return tr.s;
}

std::vector<double> coin() {
  Track tr(0.45, false);
  note(tr, 0, 0.07, 83, 0.8, Voice::Lead);
  note(tr, 0.07, 0.22, 88, 0.8, Voice::Lead);
  return tr.s;
}

std::vector<double> jingle(const std::vector<std::pair<double, int>>& notes, double noteLength, double total,
                           const std::vector<int>& chord, double chordAt) {
  Track tr(total, false);
  for (auto [at, n] : notes) note(tr, at, noteLength, n, 0.6, Voice::Lead);
  for (int n : chord) {
    note(tr, chordAt, total - chordAt - 0.45, n, 0.35, Voice::Lead);
    note(tr, chordAt, total - chordAt - 0.45, n - 12, 0.25, Voice::Pad);
  }
  return tr.s;
}

// A one-pole low-pass, for shaping noise.
struct OnePole {
  double state = 0;
  double low(double x, double k) { return state += k * (x - state); }
};

// The player's cannon: a hard crack, a thump that falls from 150 Hz to 40 Hz and a short roar of
// low noise behind it, saturated so that most of its energy sits in its first tenth of a second.
std::vector<double> cannon() {
  Track tr(0.9, false);
  Noise noise(5);
  OnePole crack, roar, roar2, smooth, smooth2;
  double phase = 0;
  for (size_t k = 0; k < tr.s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    const double bright = w - crack.low(w, 0.3);
    const double body = roar2.low(roar.low(w, 0.08 * std::exp(-t * 5) + 0.01), 0.12);
    phase += 2 * kPi * (40 + 110 * std::exp(-t * 22)) / kRate;
    const double attack = std::min(1.0, t / 0.0015);
    const double v = attack * (bright * 1.6 * std::exp(-t * 55) + std::sin(phase) * 1.4 * std::exp(-t * 7) +
                               body * 12.0 * std::exp(-t * 3.8));
    // Smoothed after the saturation, which squares the crack: no sample-to-sample leaps.
    tr.s[k] = smooth2.low(smooth.low(std::tanh(3.2 * v), 0.55), 0.55) * std::min(1.0, (0.9 - t) / 0.2);
  }
  return tr.s;
}

// A shell bursting on what it hit: a bright, dry bang, shorter and higher than the cannon.
std::vector<double> shellHit() {
  Track tr(0.7, false);
  Noise noise(9);
  OnePole band, band2, smooth, smooth2;
  double phase = 0;
  for (size_t k = 0; k < tr.s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    const double mid = band2.low(band.low(w, 0.45 * std::exp(-t * 9) + 0.03), 0.5);
    phase += 2 * kPi * (70 + 160 * std::exp(-t * 30)) / kRate;
    const double v = std::min(1.0, t / 0.004) * (mid * 4.5 * std::exp(-t * 9) + (w * 0.7) * std::exp(-t * 70) +
                                                   std::sin(phase) * 0.9 * std::exp(-t * 12));
    tr.s[k] = smooth2.low(smooth.low(std::tanh(2.2 * v), 0.55), 0.55) * std::min(1.0, (0.7 - t) / 0.15);
  }
  return tr.s;
}

// A tank blowing up: a deep, long rumble with a sub-bass drop and crackles of debris falling.
std::vector<double> tankExplosion() {
  Track tr(2.0, false);
  Noise noise(7), crackles(17);
  OnePole a, b, c;
  double phase = 0;
  for (size_t k = 0; k < tr.s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    const double rumble = b.low(a.low(w, 0.05 * std::exp(-t * 2) + 0.006), 0.06);
    phase += 2 * kPi * (30 + 60 * std::exp(-t * 6)) / kRate;
    double v = std::min(1.0, t / 0.004) * (rumble * 22 * std::exp(-t * 1.6) + std::sin(phase) * 1.1 * std::exp(-t * 2.5) +
                                           w * 0.4 * std::exp(-t * 40));
    // Debris: sparse clicks after the blast, thinning out.
    if (t > 0.25 && crackles.pick(kRate / 30) == 0) c.state = crackles.white() * 0.8 * std::exp(-(t - 0.25) * 1.5);
    c.state *= 0.985;
    v += c.state * (crackles.white());
    tr.s[k] = std::tanh(1.2 * v) * std::min(1.0, (2.0 - t) / 0.3);
  }
  return tr.s;
}

// A car blowing up: a sharper blast with the clang of sheet metal (inharmonic partials) and the
// tinkle of glass after it.
std::vector<double> carExplosion() {
  Track tr(1.4, false);
  Noise noise(21), glass(31);
  OnePole a, b;
  double phase = 0;
  const double partials[] = {310, 747, 1243, 1871, 2517};
  for (size_t k = 0; k < tr.s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double w = noise.white();
    const double blast = b.low(a.low(w, 0.2 * std::exp(-t * 5) + 0.01), 0.25);
    phase += 2 * kPi * (50 + 120 * std::exp(-t * 14)) / kRate;
    double clang = 0;
    for (int i = 0; i < 5; ++i) clang += std::sin(2 * kPi * partials[i] * t + i) * std::exp(-t * (5 + 3 * i)) / (1 + i * 0.6);
    double v = std::min(1.0, t / 0.002) * (blast * 8 * std::exp(-t * 3.5) + std::sin(phase) * 0.9 * std::exp(-t * 6) +
                                           clang * 0.35);
    if (t > 0.12 && t < 1.1 && glass.pick(kRate / 40) == 0) {
      const double hz = 3000 + 3000 * (glass.next() / 4294967295.0);
      for (int j = 0; j < kRate / 25 && k + static_cast<size_t>(j) < tr.s.size(); ++j)
        tr.s[k + static_cast<size_t>(j)] += 0.12 * std::sin(2 * kPi * hz * j / kRate) * std::exp(-j * 120.0 / kRate);
    }
    tr.s[k] += std::tanh(1.6 * v) * std::min(1.0, (1.4 - t) / 0.2);
  }
  return tr.s;
}

// Traffic in the distance, as a stereo loop: the hum of the roads (low noise, a little different on
// each side) and cars passing one after another, each an engine tone and tyre noise that swell and
// fade while the car crosses from one side to the other. Written into circular buffers, so the loop
// is seamless. Returns the left and right channels.
std::pair<std::vector<double>, std::vector<double>> traffic() {
  const double seconds = 6;
  Track left(seconds, true), right(seconds, true);
  Noise noise(41), rng(43);
  // The hum runs half a second past the loop's end, and that overhang is faded into the loop's
  // start while the start fades in: the seam has no step.
  const size_t n = left.s.size(), overlap = static_cast<size_t>(kRate / 2);
  for (Track* side : {&left, &right}) {
    OnePole hum, hum2;
    for (size_t k = 0; k < static_cast<size_t>(kRate); ++k) hum2.low(hum.low(noise.white(), 0.02), 0.05);
    for (size_t k = 0; k < n + overlap; ++k) {
      const double v = hum2.low(hum.low(noise.white(), 0.02), 0.05) * 6;
      if (k < overlap) {
        side->s[k] += v * std::sqrt(static_cast<double>(k) / overlap);
      } else if (k < n) {
        side->s[k] += v;
      } else {
        side->s[k - n] += v * std::sqrt(1 - static_cast<double>(k - n) / overlap);
      }
    }
  }
  for (int car = 0; car < 5; ++car) {
    const double at = car * seconds / 5 + (rng.next() / 4294967295.0) * 0.6;
    const double length = 2.2 + (rng.next() / 4294967295.0) * 1.5;
    const double hz = 70 + rng.pick(60);
    const bool towardsRight = car % 2 == 0;
    OnePole tyre;
    double phase = 0;
    for (long j = 0; j < static_cast<long>(length * kRate); ++j) {
      const double u = static_cast<double>(j) / (length * kRate);
      const double swell = std::sin(kPi * u) * std::sin(kPi * u);
      // The pitch falls as the car goes by.
      phase += 2 * kPi * hz * (1.08 - 0.16 * u) / kRate;
      const double engine = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
      const double hiss = tyre.low(noise.white(), 0.15);
      const double v = swell * (engine * 0.25 + hiss * 1.2);
      // Equal-power pan from one side to the other (not quite to the edges).
      const double pan = 0.1 + 0.8 * (towardsRight ? u : 1 - u);
      const long i = std::lround(at * kRate) + j;
      left.add(i, v * std::cos(pan * kPi / 2) * 1.41);
      right.add(i, v * std::sin(pan * kPi / 2) * 1.41);
    }
  }
  return {left.s, right.s};
}

// A star landing on the victory screen: a short bright chime.
std::vector<double> star() {
  Track tr(0.6, false);
  note(tr, 0, 0.02, 88, 0.8, Voice::Bell);
  note(tr, 0.03, 0.02, 95, 0.5, Voice::Bell);
  note(tr, 0, 0.04, 76, 0.4, Voice::Arp);
  return tr.s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrava-synth OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::vector<Song> songs = {
      {"Track1", 132, 60, false, {0, 4, 5, 3}, 24, 11, 0, 0},
      {"Track2", 116, 57, true, {0, 5, 2, 6}, 24, 23, 1, 2},
      {"Track3", 150, 62, false, {0, 5, 3, 4, 0, 5, 1, 4}, 28, 37, 2, 1},
      {"TrackMenu", 100, 65, false, {0, 5, 3, 4}, 16, 53, 3, 1},
  };
  bool ok = true;
  for (const Song& song : songs) {
    std::vector<double> s = renderSong(song);
    // Music sits under the effects: the cannon plays at an eighth of full volume and has to stand
    // well above the music.
    master(s, 0.038);
    ok &= writeWav(out / "Music" / (std::string(song.name) + ".wav"), s);
  }
  auto effect = [&](const std::string& path, std::vector<double> s, double peak) {
    // The last 10 ms fade out: a sound cut off by its length must not end in a click.
    const size_t fade = std::min(s.size(), static_cast<size_t>(kRate / 100));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    normalisePeak(s, peak);
    ok &= writeWav(out / (path + ".wav"), s);
  };
  effect("Sound/2D/tap", tap(), 0.8);
  effect("Sound/2D/coin", coin(), 0.9);
  effect("Sound/2D/victory",
         jingle({{0, 72}, {0.12, 76}, {0.24, 79}, {0.36, 84}, {0.6, 79}, {0.72, 84}}, 0.11, 2.0, {84, 88, 91}, 0.84),
         0.8);
  effect("Sound/2D/defeat", jingle({{0, 67}, {0.3, 66}, {0.6, 65}}, 0.26, 2.0, {64, 60, 55}, 0.9), 0.8);
  effect("Sound/2D/level_cleared", jingle({{0, 79}, {0.1, 84}, {0.2, 88}}, 0.09, 1.2, {91, 84}, 0.3), 0.8);
  effect("Sound/Cannons/cannon1", cannon(), 0.78);
  effect("Sound/Explosions/tank_explode", tankExplosion(), 0.5);
  effect("Sound/Explosions/shell_explode", shellHit(), 0.6);
  effect("Sound/Explosions/car_explode", carExplosion(), 0.55);
  effect("Sound/2D/star", star(), 0.8);
  {
    auto [left, right] = traffic();
    // Both sides brought to the same level together: the mastering gain of their mix.
    std::vector<double> mid(left.size());
    for (size_t i = 0; i < mid.size(); ++i) mid[i] = (left[i] + right[i]) / 2;
    double sum = 0;
    for (double v : mid) sum += v * v;
    const double gain = 0.05 / std::sqrt(sum / static_cast<double>(mid.size()));
    for (size_t i = 0; i < mid.size(); ++i) left[i] *= gain, right[i] *= gain;
    ok &= writeWav(out / "Sound" / "Ambience" / "traffic.wav", left, &right);
  }
  return ok ? 0 : 1;
}
