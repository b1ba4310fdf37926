#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "support/TempDir.h"

namespace {

using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;

// Tones are generated at the rate they are rendered at. Literal offsets in the tests, such as 2400
// for 50 ms, rely on it being 48000.
constexpr int kRate = AudioSystem::kLoopbackRate;

// Mono sine starting at phase zero. An amplitude of 0.5 has an RMS of about 0.35 before any gain,
// so the thresholds of 0.05 and 0.1 leave room for level changes.
std::shared_ptr<engine::AudioClip> tone(double hz, double seconds, double amplitude = 0.5) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate)));
  return std::make_shared<engine::AudioClip>("tone", 1, kRate, std::move(s));
}

// Left channel of interleaved stereo samples.
std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
  return out;
}

double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// A clean tone crosses upward once a period, so the count over a window gives its frequency; where
// the window starts can shift it by one.
int upwardCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

class AudioLoopback : public ::testing::Test {
 protected:
  // The tests measure rendered samples, so not getting the loopback output must show here and not
  // as puzzling silence later.
  AudioLoopback() { EXPECT_EQ(audio.open(AudioOutput::Loopback), AudioOutput::Loopback); }

  AudioSource& source(std::shared_ptr<engine::AudioClip> clip) {
    AudioSource& s = rt.createObject("Speaker").addComponent<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }
  std::vector<float> renderLeft(double seconds) { return left(audio.render(static_cast<size_t>(seconds * kRate))); }

  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/engine/audio/fixtures"};
  AudioSystem& audio = rt.system<AudioSystem>();
};

TEST_F(AudioLoopback, VolumeScalesWhatIsHeardAndStopSilencesIt) {
  AudioSource& s = source(tone(500, 2));
  s.play();
  // Skips the first 50 ms, so the onset of the sound does not lower the average; the second
  // measurement skips as much after the volume change.
  const double full = rms(renderLeft(0.2), 2400);
  EXPECT_GT(full, 0.1);
  // A volume change reaches the playing sound at the end of the frame.
  s.volume = 0.5f;
  rt.tick(1.0f / 60);
  const double half = rms(renderLeft(0.2), 2400);
  EXPECT_NEAR(half / full, 0.5, 0.03);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_LT(rms(renderLeft(0.1), 480), 1e-4);
}

TEST_F(AudioLoopback, PitchScalesFrequencyAndLength) {
  struct Case {
    float pitch;
    int crossingsIn50ms;  // of a 1 kHz tone
    double lengthSeconds;  // of a 0.2 s clip
  };
  // Pitch multiplies frequency and divides length: at 0.4 the 1 kHz tone becomes 400 Hz, 20
  // periods in 50 ms, and the 0.2 s clip lasts 0.5 s.
  for (Case c : {Case{1, 50, 0.2}, Case{0.5f, 25, 0.4}, Case{0.4f, 20, 0.5}, Case{2, 100, 0.1}}) {
    AudioSource& s = source(tone(1000, 0.2));
    s.pitch = c.pitch;
    s.play();
    std::vector<float> out = renderLeft(0.7);
    // From 25 to 75 ms, which lies inside even the shortest case, the 0.1 s that pitch 2 leaves.
    std::vector<float> window(out.begin() + 1200, out.begin() + 1200 + 2400);
    EXPECT_NEAR(upwardCrossings(window), c.crossingsIn50ms, 1) << "pitch " << c.pitch;
    const auto end = static_cast<size_t>(c.lengthSeconds * kRate);
    // Brackets the end: still audible from 20 to 5 ms before it, quiet from 10 to 50 ms after it.
    EXPECT_GT(rms(out, end - 960, end - 240), 0.05) << "pitch " << c.pitch;
    EXPECT_LT(rms(out, end + 480, end + 2400), 1e-3) << "pitch " << c.pitch;
    EXPECT_FALSE(s.isPlaying());
    rt.destroy(&s.gameObject());
    rt.tick(0);
  }
}

TEST_F(AudioLoopback, AClipEndsUnlessItLoopsAndPlayRestartsIt) {
  AudioSource& once = source(tone(700, 0.1));
  AudioSource& looped = source(tone(300, 0.1));
  looped.loop = true;
  once.play();
  looped.play();
  renderLeft(0.3);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  // Silenced first, so that the loudness measured below can come from the restarted source alone.
  looped.stop();
  once.play();
  EXPECT_GT(rms(renderLeft(0.05), 240), 0.05);
  EXPECT_EQ(once.playCount(), 2);
}

TEST_F(AudioLoopback, TheFrameSinkFollowsTheClockAndASoundStartsInItsFrame) {
  std::vector<float> recorded;
  audio.setFrameSink([&](const float* samples, size_t frames) {
    for (size_t i = 0; i < frames; ++i) recorded.push_back(samples[2 * i]);
  });
  AudioSource& s = source(tone(500, 0.5));
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 30) s.play();
    rt.tick(1.0f / 60);
  }
  // Sixty ticks of 1/60 s yield 800 samples each, one second in total with nothing lost to
  // rounding.
  EXPECT_EQ(recorded.size(), static_cast<size_t>(kRate));
  EXPECT_EQ(audio.renderedFrames(), static_cast<size_t>(kRate));
  // Played during frame 30, heard from the block that ends that frame (samples 24000 to 24800).
  size_t onset = 0;
  while (onset < recorded.size() && std::abs(recorded[onset]) < 0.01f) ++onset;
  EXPECT_GE(onset, 24000u);
  EXPECT_LT(onset, 24800u + 64);
}

TEST_F(AudioLoopback, ASpatialSourceIsHeardFromItsSideOfTheListener) {
  engine::GameObject& camera = rt.createObject("Camera");
  camera.addComponent<engine::AudioListener>();
  struct Case {
    engine::Vec3 source;
    float listenerYaw;  // degrees about +Y
    bool louderRight;
  };
  // +X is the listener's right when it looks along +Z; turned half round, it is on the left.
  for (Case c : {Case{{5, 0, 0}, 0, true}, Case{{-5, 0, 0}, 0, false}, Case{{5, 0, 0}, 180, false},
                 Case{{0, 0, 5}, 90, false}}) {
    // In the last case the listener is turned to look along +X, which puts a source on +Z to its
    // left.
    camera.transform().setLocalEulerAngles({0, c.listenerYaw, 0});
    AudioSource& s = source(tone(400, 1));
    s.spatial = true;
    s.transform().setPosition(c.source);
    s.play();
    rt.tick(1.0f / 60);
    std::vector<float> out = audio.render(4800);
    double leftSum = 0, rightSum = 0;
    // The index runs over interleaved samples, so 2400 skips 1200 frames, or 25 ms. Even indices
    // are left, odd ones right.
    for (size_t i = 2400; i < out.size(); i += 2) {
      leftSum += out[i] * out[i];
      rightSum += out[i + 1] * out[i + 1];
    }
    // Checking both directions demands that the nearer side carry more than twice the energy of
    // the other; equal channels would fail one of the two.
    EXPECT_EQ(rightSum > 2 * leftSum, c.louderRight) << c.source.x << "," << c.source.z << " yaw " << c.listenerYaw;
    EXPECT_EQ(leftSum > 2 * rightSum, !c.louderRight) << c.source.x << "," << c.source.z << " yaw " << c.listenerYaw;
    s.stop();
    rt.destroy(&s.gameObject());
  }
}

TEST_F(AudioLoopback, ASpatialSourceWithoutRolloffKeepsItsLoudnessAtAnyDistance) {
  rt.createObject("Camera").addComponent<engine::AudioListener>();
  auto energyAt = [&](float distance, float rolloff) {
    AudioSource& s = source(tone(400, 1));
    s.spatial = true;
    s.rolloff = rolloff;
    s.transform().setPosition({distance * 0.3f, 0, distance});
    s.play();
    rt.tick(1.0f / 60);
    std::vector<float> out = audio.render(4800);
    double sum = 0;
    for (size_t i = 2400; i < out.size(); ++i) sum += out[i] * out[i];
    s.stop();
    rt.destroy(&s.gameObject());
    return sum;
  };
  const double near = energyAt(5, 1), far = energyAt(60, 1), farUnfaded = energyAt(60, 0), nearUnfaded = energyAt(5, 0);
  EXPECT_LT(far, near * 0.1) << "the default rolloff fades a distant sound";
  EXPECT_NEAR(farUnfaded / nearUnfaded, 1.0, 0.1) << "no rolloff: as loud far away as near by";
}

// No output is opened here, so the play state has to come from ticked time. At pitch 2 the clip
// lasts 0.25 s: playing after two frames, over after three. At 0.4 it lasts 1.25 s and still plays
// after twelve. The frame counts avoid landing exactly on an end, where float rounding would
// decide.
TEST(AudioSilent, PlayingStateFollowsTheClockWithoutADevice) {
  struct Case {
    float pitch;
    bool loop;
    int frames;
    bool playing;
  };
  // A 0.5 s clip; frames of 0.1 s.
  for (Case c : {Case{1, false, 4, true}, Case{1, false, 6, false}, Case{2, false, 2, true}, Case{2, false, 3, false},
                 Case{0.4f, false, 12, true}, Case{1, true, 30, true}}) {
    engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/engine/audio/fixtures");
    AudioSource& s = rt.createObject("Speaker").addComponent<AudioSource>();
    s.clip = tone(440, 0.5);
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.play();
    for (int i = 0; i < c.frames; ++i) rt.tick(0.1f);
    EXPECT_EQ(s.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.frames;
    EXPECT_EQ(rt.system<AudioSystem>().output(), AudioOutput::Silent);
    // Silence has the requested length too.
    EXPECT_EQ(rt.system<AudioSystem>().render(10), std::vector<float>(20, 0.0f));
  }
}

TEST(AudioClips, LoadedOnceByResourcePathAndFailuresLoggedOnce) {
  engine::Runtime rt(KESTRAVA_SOURCE_DIR "/tests/engine/audio/fixtures");
  AudioSystem& audio = rt.system<AudioSystem>();
  auto beep = audio.clip("Sound/Beep");
  ASSERT_NE(beep, nullptr);
  // A path in another letter case must give the very same clip object, not a second copy.
  EXPECT_EQ(audio.clip("sound/beep"), beep);
  EXPECT_EQ(beep->channels(), 1);
  EXPECT_EQ(beep->sampleRate(), 48000);
  EXPECT_NEAR(beep->duration(), 0.25, 0.001);

  EXPECT_EQ(audio.clip("Sound/missing"), nullptr);
  EXPECT_EQ(audio.clip("Sound/broken"), nullptr);
  EXPECT_EQ(audio.clip("Sound/missing"), nullptr);
  int lines = 0;
  for (const std::string& line : rt.log().lines()) lines += line.find("audio:") == 0;
  // Three lookups failed, but the missing clip was asked for twice and must be logged once.
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(rt.log().contains("Sound/missing"));
  EXPECT_TRUE(rt.log().contains("broken.ogg"));

  // A source whose clip is missing plays nothing and does not fail.
  AudioSource& s = rt.createObject("Speaker").addComponent<AudioSource>();
  s.play();
  EXPECT_FALSE(s.isPlaying());
}

// A page fetches part of its content after the game starts: a source that woke before its clip
// came finds it when it is played, and nothing is reported missing meanwhile.
TEST(AudioClips, AClipStillOnItsWayIsFoundWhenItsSourcePlays) {
  TempDir content;
  engine::Runtime rt(content.path().string());
  rt.content().setArriving(true);
  AudioSource& s = rt.createObject("Speaker").addComponent<AudioSource>();
  s.clipPath = "Sound/Late";
  s.play();
  EXPECT_EQ(s.clip, nullptr);
  std::filesystem::create_directories(content.path() / "Sound");
  std::filesystem::copy_file(KESTRAVA_SOURCE_DIR "/tests/engine/audio/fixtures/Sound/Beep.ogg", content.path() / "Sound/Late.ogg");
  rt.content().contentArrived();
  s.play();
  ASSERT_NE(s.clip, nullptr);
  EXPECT_NEAR(s.clip->duration(), 0.25, 0.001);
  for (const std::string& line : rt.log().lines()) EXPECT_EQ(line.find("audio:"), std::string::npos) << line;
}

TEST_F(AudioLoopback, ADecodedFileSoundsAsItWasMade) {
  AudioSource& s = source(audio.clip("Sound/Beep"));
  s.play();
  std::vector<float> out = renderLeft(0.4);
  std::vector<float> middle(out.begin() + 2400, out.begin() + 7200);
  // The window holds 4800 samples, or 100 ms, hence 100 periods.
  EXPECT_NEAR(upwardCrossings(middle), 100, 2);  // 1 kHz
  EXPECT_GT(rms(middle), 0.1);
  EXPECT_LT(rms(out, static_cast<size_t>(0.27 * kRate)), 1e-3);
}

TEST(WavWriter, WritesA16BitHeaderWithTheSizesAndClipsSamples) {
  TempDir dir;
  const std::string path = dir.file("out.wav");
  {
    engine::WavWriter wav(path, 2, 48000);
    const float samples[] = {0, 0.5f, -1, 2, 0.25f, -3};
    wav.write(samples, 3);
    EXPECT_TRUE(wav.close());
  }
  std::vector<uint8_t> bytes = TempDir::read(path);
  // A 44-byte header, then three stereo frames of 16-bit samples: 3 * 2 * 2 = 12 bytes.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  auto s16 = [&](size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(u32(24), 48000u);
  EXPECT_EQ(u32(40), 12u);
  // 0.5 * 32767 is 16383.5 and rounds up. The scale is symmetric, so -1 gives -32767 and not
  // -32768; 2 and -3 are clipped to the same two limits.
  EXPECT_EQ(s16(44 + 2), 16384);
  EXPECT_EQ(s16(44 + 4), -32767);
  EXPECT_EQ(s16(44 + 6), 32767);
  EXPECT_EQ(s16(44 + 10), -32767);
}

}  // namespace
