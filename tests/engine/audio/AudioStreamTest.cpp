// Long clips play from a stream of a few queued buffers instead of their decoded samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;

constexpr int kRate = AudioSystem::kLoopbackRate;
// Past the length from which clips stream, and a whole number of periods of the tone below, so
// that the clip itself loops without a seam.
constexpr size_t kToneFrames = static_cast<size_t>(5.5 * kRate);
constexpr double kToneHz = 400;  // 120 samples a period

std::shared_ptr<engine::AudioClip> longTone() {
  std::vector<int16_t> s(kToneFrames);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(std::lround(0.5 * 32767 * std::sin(2 * M_PI * kToneHz * static_cast<double>(i) / kRate)));
  return std::make_shared<engine::AudioClip>("long tone", 1, kRate, std::move(s));
}

std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
  return out;
}

// The quietest and loudest 10 ms of [from, to): a gap shows as a quiet block.
std::pair<double, double> blockRmsRange(const std::vector<float>& s, size_t from, size_t to) {
  constexpr size_t kBlock = kRate / 100;
  double quietest = 1e9, loudest = 0;
  for (size_t a = from; a + kBlock <= to; a += kBlock) {
    double sum = 0;
    for (size_t i = a; i < a + kBlock; ++i) sum += static_cast<double>(s[i]) * s[i];
    const double r = std::sqrt(sum / kBlock);
    quietest = std::min(quietest, r);
    loudest = std::max(loudest, r);
  }
  return {quietest, loudest};
}

// The largest difference between the sound and itself `period` samples later, over [from, to).
float largestDifferenceAfter(const std::vector<float>& s, size_t period, size_t from, size_t to) {
  float largest = 0;
  for (size_t i = from; i < to && i + period < s.size(); ++i) largest = std::max(largest, std::abs(s[i + period] - s[i]));
  return largest;
}

class AudioStreams : public ::testing::Test {
 protected:
  AudioStreams() { EXPECT_EQ(audio.open(AudioOutput::Loopback), AudioOutput::Loopback); }

  AudioSource& source(std::shared_ptr<engine::AudioClip> clip) {
    AudioSource& s = rt.createObject("Speaker").addComponent<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }

  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/engine/audio/fixtures"};
  AudioSystem& audio = rt.system<AudioSystem>();
};

TEST_F(AudioStreams, ALoopRepeatsTheClipExactlyWithoutAGapInOneLongRenderAndFrameByFrame) {
  ASSERT_TRUE(longTone()->streamed());
  // Frame by frame first: the frame sink records from where the renders so far have left off.
  for (bool frameByFrame : {true, false}) {
    AudioSource& s = source(longTone());
    s.loop = true;
    s.play();
    std::vector<float> out;
    if (frameByFrame) {
      audio.setFrameSink([&](const float* samples, size_t frames) {
        for (size_t i = 0; i < frames; ++i) out.push_back(samples[2 * i]);
      });
      const float start = rt.time().unscaledTime;
      while (rt.time().unscaledTime - start < 12) rt.tick(1.0f / 60);
      audio.setFrameSink({});
    } else {
      out = left(audio.render(12 * kRate));
    }
    ASSERT_GE(out.size(), 12u * kRate);
    // Past the start's fade-in, every block is as loud as the next, across both loop points...
    const auto [quietest, loudest] = blockRmsRange(out, kRate / 10, 12 * kRate);
    EXPECT_GT(quietest, 0.9 * loudest) << (frameByFrame ? "frame by frame" : "one render");
    EXPECT_GT(quietest, 0.1);
    // ...and the second pass is the first again, sample for sample.
    EXPECT_LT(largestDifferenceAfter(out, kToneFrames, kRate / 10, kToneFrames + kRate), 1e-5f);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(blockRmsRange(left(audio.render(kRate / 10)), 480, kRate / 10).second, 1e-4);
    rt.destroy(&s.gameObject());
    rt.tick(0);
  }
}

TEST_F(AudioStreams, AStreamEndsAtTheClipsLengthAtItsPitchAndPlayStartsItOver) {
  struct Case {
    float pitch;
    double seconds;  // the clip's length at that pitch
  };
  for (Case c : {Case{1, 5.5}, Case{2, 2.75}, Case{0.5f, 11}}) {
    AudioSource& s = source(longTone());
    s.pitch = c.pitch;
    s.play();
    rt.tick(0);
    std::vector<float> out = left(audio.render(static_cast<size_t>((c.seconds + 0.5) * kRate)));
    const auto end = static_cast<size_t>(c.seconds * kRate);
    EXPECT_GT(blockRmsRange(out, kRate / 10, end - 480).first, 0.1) << "pitch " << c.pitch;
    EXPECT_LT(blockRmsRange(out, end + 480, out.size()).second, 1e-3) << "pitch " << c.pitch;
    EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
    rt.destroy(&s.gameObject());
    rt.tick(0);
  }

  // Played again halfway through, it is heard from its start again.
  AudioSource& s = source(longTone());
  s.play();
  const std::vector<float> first = left(audio.render(kRate));
  audio.render(kRate);
  s.play();
  const std::vector<float> again = left(audio.render(kRate));
  float largest = 0;
  for (size_t i = kRate / 10; i < first.size(); ++i) largest = std::max(largest, std::abs(first[i] - again[i]));
  EXPECT_LT(largest, 1e-5f);
}

TEST_F(AudioStreams, AFileStreamsAndLoopsAsItWasDecoded) {
  auto clip = audio.clip("Sound/LongTone");
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->streamed());

  // Read in blocks of awkward sizes, twice over, the file gives what decoding it whole gives.
  engine::AudioClipReader reader(clip);
  std::vector<int16_t> read;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int16_t> block(1237);
    for (size_t n; (n = reader.read(block.data(), block.size())) > 0;) read.insert(read.end(), block.begin(), block.begin() + n);
    reader.rewind();
  }
  const std::vector<int16_t>& whole = clip->samples();
  ASSERT_EQ(read.size(), 2 * whole.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), read.begin()));
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), read.begin() + static_cast<long>(whole.size())));

  AudioSource& s = source(clip);
  s.loop = true;
  s.play();
  std::vector<float> out = left(audio.render(13 * kRate));
  EXPECT_GT(blockRmsRange(out, kRate / 10, out.size()).first, 0.1);
  EXPECT_LT(largestDifferenceAfter(out, whole.size(), kRate / 10, 2 * whole.size()), 1e-5f);
}

}  // namespace
