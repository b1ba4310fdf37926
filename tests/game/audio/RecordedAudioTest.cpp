// What a scripted run of the game really plays, recorded with `kestrava --headless --record-audio`.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "autoplay/LevelAutoplay.h"
#include "level/LevelManager.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";
constexpr int kRate = 48000;
constexpr float kSeconds = 3;

// One channel (0 left, 1 right) of a 16-bit stereo WAV file as the game writes it.
std::vector<float> readChannel(const std::string& file, int channel) {
  std::vector<uint8_t> bytes = TempDir::read(file);
  std::vector<float> out;
  if (bytes.size() < 44) return out;
  for (size_t at = 44 + 2 * static_cast<size_t>(channel); at + 1 < bytes.size(); at += 4)
    out.push_back(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8) / 32767.0f);
  return out;
}
std::vector<float> readLeft(const std::string& file) { return readChannel(file, 0); }

size_t at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

double rms(const std::vector<float>& s, double from, double to) {
  const size_t a = at(from), b = std::min(at(to), s.size());
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// Amplitude of the `hz` component of [from, from + length) (Goertzel).
double toneAmplitude(const std::vector<float>& s, double hz, double from, double length) {
  const size_t a = at(from), n = at(length);
  if (a + n > s.size()) return 0;
  const double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double s0 = s[a + i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(n);
}

std::string tapList(const std::vector<float>& taps) {
  std::string out;
  for (float t : taps) out += (out.empty() ? "" : ",") + LevelAutoplay::formatShotTime(t);
  return out;
}

class RecordedAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
    LevelAutoplay::Options options;
    options.contentRoot = kContent;
    options.scene = "Scenes/Levels/L_1";
    win = LevelAutoplay(options).play();
    ASSERT_EQ(win.outcome, "won");
    // The shots' game times and the end of the level (the timer runs from the first shot).
    winAt = win.shots.front() + win.time;
  }

  // A save with these settings in a fresh folder of its own.
  std::string prepare(bool musicMuted, bool soundMuted) {
    dirs.push_back(std::make_unique<TempDir>());
    const std::string dir = dirs.back()->path().string();
    engine::Runtime runtime(kContent);
    runtime.setDataDirectory(dir);
    GameManager::init(runtime);
    GameManager::playerData->settingsData.musicMuted = musicMuted;
    GameManager::playerData->settingsData.soundMuted = soundMuted;
    GameManager::Save();
    GameManager::shutdown();
    return dir;
  }

  std::vector<float> record(const std::string& dir, const std::vector<float>& taps, const std::string& env = "",
                            float seconds = kSeconds, std::vector<float>* right = nullptr) {
    const std::string wav = dir + "/run.wav";
    std::string command = env + " " + gameExecutable() + " --headless --scene Scenes/Levels/L_1 --seconds " +
                          std::to_string(seconds) + " --data-dir " + dir + " --record-audio " + wav;
    if (!taps.empty()) command += " --taps " + tapList(taps);
    command += " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    if (right) *right = readChannel(wav, 1);
    return readLeft(wav);
  }

  AutoplayResult win;
  float winAt = 0;
  std::vector<std::unique_ptr<TempDir>> dirs;
};

TEST_F(RecordedAudio, AWinHasTheCannonAtEveryShotAndTheVictoryAfterTheWin) {
  const std::string dir = prepare(false, false);
  // Runs with the first k shots: the k-th shot is what tells the run with it from the run without.
  std::vector<std::vector<float>> runs;
  for (size_t k = 0; k <= win.shots.size(); ++k)
    runs.push_back(record(dir, std::vector<float>(win.shots.begin(), win.shots.begin() + static_cast<long>(k))));
  const std::vector<float>& sound = runs.back();
  ASSERT_EQ(sound.size(), at(kSeconds));
  EXPECT_LT(rms(sound, 0, win.shots.front() - 0.02), 1e-3) << "nothing sounds before the first shot";
  for (size_t k = 0; k < win.shots.size(); ++k) {
    const float shot = win.shots[k];
    std::vector<float> added(sound.size());
    for (size_t i = 0; i < added.size(); ++i) added[i] = runs[k + 1][i] - runs[k][i];
    size_t onset = 0;
    while (onset < added.size() && added[onset] == 0) ++onset;
    // The shot fires in the first frame at or after its tap, and its sound starts in that frame.
    EXPECT_GE(onset, at(shot)) << "shot at " << shot;
    EXPECT_LE(onset, at(shot + 2.0 / 60)) << "shot at " << shot;
    EXPECT_GT(rms(added, shot, shot + 0.04), 0.01) << "the cannon is heard at " << shot;
  }
  // The victory jingle opens on C5 (523 Hz); a D5 (587 Hz) is not in it.
  double victoryAt = -1;
  for (double t = win.shots.back(); t < kSeconds - 0.1 && victoryAt < 0; t += 0.005)
    if (toneAmplitude(sound, 523.25, t, 0.1) > 0.05 &&
        toneAmplitude(sound, 523.25, t, 0.1) > 10 * toneAmplitude(sound, 587.33, t, 0.1))
      victoryAt = t;
  EXPECT_NEAR(victoryAt, winAt, 0.06) << "the level was won at " << winAt;
}

TEST_F(RecordedAudio, AShotStandsWellAboveTheMusicAndTheEndScreenKeepsAStereoBed) {
  const std::string dir = prepare(false, false);
  // A shot once the music has faded in: 6 to 10 dB above the music (and the traffic) before it.
  const float late = 2.5f;
  const std::vector<float> shot = record(dir, {late});
  const double above = 20 * std::log10(rms(shot, late, late + 0.2) / rms(shot, late - 1, late - 0.02));
  EXPECT_GE(above, 6) << "dB of the shot above the music";
  EXPECT_LE(above, 10) << "dB of the shot above the music";
  // After the win's jingle the end screen is not silent, and the traffic is heard in stereo.
  std::vector<float> right;
  const std::vector<float> left = record(dir, win.shots, "", 6, &right);
  const double from = winAt + LevelManager::kEndJingleSeconds + 0.6;
  ASSERT_LT(at(from), left.size());
  EXPECT_GT(rms(left, from, 6), 0.005) << "the bed under the end screen";
  std::vector<float> side(left.size());
  for (size_t i = 0; i < side.size(); ++i) side[i] = left[i] - right[i];
  EXPECT_GT(rms(side, from, 6), 0.002) << "left and right differ";
}

TEST_F(RecordedAudio, WithSoundMutedOnlyTheMusicIsHeardAndItStopsAtTheEnd) {
  const std::string dir = prepare(false, true);
  const std::vector<float> played = record(dir, win.shots);
  const std::vector<float> idle = record(dir, {});
  ASSERT_EQ(played.size(), idle.size());
  // Until the win the run sounds exactly like a run without a shot: the music alone.
  float largest = 0;
  for (size_t i = 0; i < at(winAt - 0.02); ++i) largest = std::max(largest, std::abs(played[i] - idle[i]));
  EXPECT_EQ(largest, 0.0f);
  EXPECT_GT(rms(idle, 0.5, winAt), 0.005) << "the music plays";
  // The end of the level stops the music; no victory sound follows.
  EXPECT_LT(rms(played, winAt + 0.05, kSeconds), 1e-4);
  EXPECT_GT(rms(idle, winAt + 0.05, kSeconds), 0.01);
}

TEST_F(RecordedAudio, WithBothMutedTheRecordingIsSilentEvenWithoutASoundDevice) {
  // No OpenAL device driver at all: recording needs none.
  const std::vector<float> sound = record(prepare(true, true), win.shots, "ALSOFT_DRIVERS=none");
  ASSERT_EQ(sound.size(), at(kSeconds));
  EXPECT_EQ(*std::max_element(sound.begin(), sound.end()), 0.0f);
  EXPECT_EQ(*std::min_element(sound.begin(), sound.end()), 0.0f);
}

}  // namespace

namespace {

TEST(RecordAudioOption, RefusesRunsWithAWindowAndFilesItCannotWrite) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  TempDir dir;
  struct Case {
    std::string arguments;
    int status;
  };
  const Case cases[] = {
      {"--record-audio " + dir.file("a.wav"), 2},
      {"--headless --seconds 0.5 --record-audio " + dir.file("missing/a.wav"), 1},
      {"--headless --seconds 0.5 --record-audio " + dir.file("a.wav"), 0},
  };
  for (const Case& c : cases) {
    const std::string command =
        gameExecutable() + " --data-dir " + dir.path().string() + " " + c.arguments + " > /dev/null 2>&1";
    const int result = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(result) ? WEXITSTATUS(result) : -1, c.status) << c.arguments;
  }
  EXPECT_EQ(TempDir::read(dir.file("a.wav")).size(), 44u + 4u * 24000u);
}

}  // namespace
