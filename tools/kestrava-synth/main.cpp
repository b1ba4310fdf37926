// kestrava-synth OUTDIR: synthesises the game's music loops and sound effects as 16-bit mono WAV
// files at 44.1 kHz under OUTDIR (Music/*.wav, Sound/**/*.wav). tools/make-audio encodes them to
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

bool writeWav(const std::filesystem::path& path, const std::vector<double>& s) {
  std::filesystem::create_directories(path.parent_path());
  engine::WavWriter wav(path.string(), 1, kRate);
  wav.write(s.data(), s.size());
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

// Noise through a falling low-pass filter over a low sine sweep: a boom. `drive` saturates it, for
// a denser, louder sound at the same peak.
std::vector<double> boom(double seconds, double toneHz, double bright, double decay, uint32_t seed, double drive = 1) {
  Track tr(seconds, false);
  Noise noise(seed);
  double low = 0, low2 = 0, phase = 0;
  for (size_t k = 0; k < tr.s.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double cutoff = bright * std::exp(-t * 6) + 0.01;
    low += cutoff * (noise.white() - low);
    low2 += cutoff * (low - low2);
    phase += 2 * kPi * (toneHz * (0.5 + std::exp(-t * 10))) / kRate;
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.05);
    const double v = (low2 * 2.5 + std::sin(phase) * 0.8) * env;
    tr.s[k] = drive > 1 ? std::tanh(drive * v) / std::tanh(drive) : v;
  }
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
    // Music sits under the effects: the cannon plays at an eighth of full volume.
    master(s, 0.10);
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
  effect("Sound/Cannons/cannon1", boom(0.7, 90, 0.2, 0.16, 5, 3), 0.65);
  effect("Sound/Explosions/tank_explode", boom(1.6, 60, 0.35, 0.45, 7), 0.8);
  effect("Sound/Explosions/shell_explode", boom(0.8, 110, 0.6, 0.18, 9), 0.8);
  return ok ? 0 : 1;
}
