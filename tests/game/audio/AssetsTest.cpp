// The committed music and sounds, as the game decodes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

// Declarations only: Debian's libstb carries the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

namespace fs = std::filesystem;
const fs::path kContent = KESTRAVA_SOURCE_DIR "/content";

// Fractions of full scale, where 1.0 stands for a sample of 32768.
struct Levels {
  double peak = 0, rms = 0;
  double largestStep = 0;  // of neighbouring samples
};

// Needs at least one sample: an empty vector makes the rms 0/0, which is NaN. Both callers check
// the size first.
Levels measure(const std::vector<int16_t>& s) {
  Levels l;
  double sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double v = s[i] / 32768.0;
    l.peak = std::max(l.peak, std::abs(v));
    sum += v * v;
    if (i > 0) l.largestStep = std::max(l.largestStep, std::abs(v - s[i - 1] / 32768.0));
  }
  l.rms = std::sqrt(sum / static_cast<double>(s.size()));
  return l;
}

// A failed load is recorded here but still returns null, because ASSERT macros cannot be used in a
// function that returns a value. Callers therefore stop on null themselves.
std::shared_ptr<engine::AudioClip> load(const std::string& path) {
  std::string error;
  auto clip = engine::AudioClip::load((kContent / (path + ".ogg")).string(), error);
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

TEST(AudioAssets, MusicLoopsAreSeamlessUnclippedAndEquallyLoud) {
  std::vector<double> loudness;
  for (const char* name : {"Music/Track1", "Music/Track2", "Music/Track3", "Music/TrackMenu"}) {
    auto clip = load(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<int16_t>& s = clip->samples();
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_GE(clip->duration(), 30) << name;
    EXPECT_LE(clip->duration(), 90) << name;
    const Levels l = measure(s);
    EXPECT_LT(l.peak, 0.97) << name;
    // The step from the last sample back to the first is no larger than steps inside the music.
    const double loopStep = std::abs(s.back() - s.front()) / 32768.0;
    EXPECT_LE(loopStep, l.largestStep) << name;
    // Decibels below full scale: an rms of 0.1 gives -20. The 1 dB allowed below means the loudest
    // track's rms is at most about 1.12 times the quietest's.
    loudness.push_back(20 * std::log10(l.rms));
  }
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LT(*loudest - *quietest, 1.0) << "dB between the loudest and the quietest track";
}

TEST(AudioAssets, EffectsStartAndEndInSilenceWithoutClipping) {
  for (const char* name : {"Sound/2D/tap", "Sound/2D/coin", "Sound/2D/victory", "Sound/2D/defeat",
                           "Sound/2D/level_cleared", "Sound/Cannons/cannon1", "Sound/Explosions/tank_explode",
                           "Sound/Explosions/shell_explode", "Sound/Explosions/car_explode", "Sound/2D/star"}) {
    auto clip = load(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<int16_t>& s = clip->samples();
    // Also keeps front() and back() below from being called on an empty vector.
    ASSERT_GT(s.size(), 100u) << name;
    EXPECT_LT(measure(s).peak, 0.97) << name;
    EXPECT_GT(measure(s).peak, 0.5) << name;
    // A sound that begins or ends away from zero is heard as a click. The limit of 0.02 lets a
    // first or last sample reach 655 of 32768.
    EXPECT_LT(std::abs(s.front()) / 32768.0, 0.02) << name;
    EXPECT_LT(std::abs(s.back()) / 32768.0, 0.02) << name;
  }
}

TEST(AudioAssets, AllTheAudioTakesLessThanFourMegabytes) {
  // Counts the regular files of both folders whatever their extension, so a stray source recording
  // would use up the 4194304 bytes too.
  uintmax_t bytes = 0;
  for (const char* folder : {"Music", "Sound"})
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
      if (entry.is_regular_file()) bytes += entry.file_size();
  EXPECT_LT(bytes, 4u * 1024 * 1024);
}

}  // namespace

// Loading reads a sound's format and length from its Ogg framing, without the decoder: for every
// sound of the game they are what the decoder itself reports.
TEST(AudioAssets, FormatAndLengthAreTheDecodersForEverySound) {
  // Without this count the test would pass on a content folder with no .ogg file, since the loop
  // would check nothing.
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".ogg") continue;
    ++files;
    const std::string path = entry.path().string();
    std::string error;
    auto clip = engine::AudioClip::load(path, error);
    ASSERT_NE(clip, nullptr) << path << ": " << error;
    int status = 0;
    // With nullptr as the last argument the decoder allocates its own memory, which
    // stb_vorbis_close gives back at the end of each round.
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &status, nullptr);
    ASSERT_NE(vorbis, nullptr) << path;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    EXPECT_EQ(clip->channels(), info.channels) << path;
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(info.sample_rate)) << path;
    // The decoder counts samples per channel, so a stereo sound of one second at 48000 Hz has
    // 48000 frames, not 96000.
    EXPECT_EQ(clip->frames(), stb_vorbis_stream_length_in_samples(vorbis)) << path;
    stb_vorbis_close(vorbis);
  }
  EXPECT_GT(files, 0) << "the content has sounds";
}
