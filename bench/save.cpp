// Writing and reading a save with 46 level records: ours, and beside it the reference serializer
// (mono's BinaryFormatter, timed inside one mono process by tests/save/mono/SaveOracle.cs) when
// mono is installed. Prints both per round and the ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/save/SaveCodec.h"

namespace {

// The same values as the oracle's 46-level graph.
PlayerData campaign() {
  PlayerData p;
  for (int i = 1; i <= 46; ++i) {
    auto l = std::make_shared<LevelProgress>();
    l->levelID = "A" + std::to_string(i);
    l->result = static_cast<float>(i) * 1.25f + 0.1f;
    l->completed = i % 2 == 1;
    l->numStars = i % 4;
    if (i == 5) l->coinsCollected = {1, 2, 3, 4, 5};
    if (i == 7) l->coinsCollected = {9};
    p.levels_progress.push_back(l);
  }
  p.characterUpgrades = {3, 1, 4, 1};
  p.characterItems.units = 2;
  p.adCount = 5;
  p.adDay = 365;
  p.adYear = 2024;
  p.startDay = 12;
  p.lastLevelPlayed = "Scenes/Levels/L_46";
  p.notificationShowed = true;
  p.profileData.playerName = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9 \xE5\x9D\xA6\xE5\x85\x8B \xF0\x9F\x9A\x80";
  p.profileData.playerGUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  p.profileData.playerCharacterID = 2;
  p.profileData.numCoins = 1234;
  p.profileData.xp = 77;
  p.settingsData.musicMuted = true;
  p.settingsData.vibrate = true;
  p.TutorialsData = {true, true, 6, 3};
  p.VERSION = 2;
  return p;
}

void BM_SaveWrite(benchmark::State& state) {
  const PlayerData data = campaign();
  for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::encode(data));
}
BENCHMARK(BM_SaveWrite);

void BM_SaveRead(benchmark::State& state) {
  const auto bytes = SaveCodec::encode(campaign());
  for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::decode(bytes));
}
BENCHMARK(BM_SaveRead);

void BM_SaveWriteAndRead(benchmark::State& state) {
  const PlayerData data = campaign();
  for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::decode(SaveCodec::encode(data)));
}
BENCHMARK(BM_SaveWriteAndRead);

// Microseconds per write-and-read round of ours: the best of 30 batches of some 0.1 s each, as
// the reference serializer's side measures itself, so that both sides have the same chances of
// catching a quiet moment on a busy machine.
double ourRoundMicroseconds() {
  const PlayerData data = campaign();
  const int rounds = 2500;
  for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(SaveCodec::decode(SaveCodec::encode(data)));
  double best = 1e300;
  for (int batch = 0; batch < 30; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(SaveCodec::decode(SaveCodec::encode(data)));
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / rounds);
  }
  return best;
}

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  status = ::pclose(pipe);
  return out;
}

// The reference serializer's microseconds per round, or a negative value when mono is missing.
double referenceRoundMicroseconds() {
  int status = 0;
  run("command -v mcs >/dev/null && command -v mono >/dev/null", status);
  if (status != 0) return -1;
  const std::string sources = std::string(KESTRAVA_SOURCE_DIR) + "/tests/save/mono";
  const std::string folder = (std::filesystem::temp_directory_path() / ("kestrava-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  run("mcs -target:library -out:'" + folder + "/Kestrava.dll' '" + sources + "/Kestrava.cs' >/dev/null 2>&1 && mcs -r:'" +
          folder + "/Kestrava.dll' -out:'" + folder + "/SaveOracle.exe' '" + sources + "/SaveOracle.cs' >/dev/null 2>&1",
      status);
  double micros = -1;
  if (status == 0) {
    const std::string out = run("mono '" + folder + "/SaveOracle.exe' bench 3000", status);
    if (status == 0) micros = std::stod(out);
  }
  std::filesystem::remove_all(folder);
  return micros;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double ours = ourRoundMicroseconds();
  const double reference = referenceRoundMicroseconds();
  std::printf("\nwrite and read of a save with 46 level records, per round (best batch):\n");
  std::printf("  ours:                 %10.3f us\n", ours);
  if (reference < 0) {
    std::printf("  reference serializer: not measured (mono's mcs and mono are not installed)\n");
    return 0;
  }
  std::printf("  reference serializer: %10.3f us (mono BinaryFormatter, same graph, in one process)\n", reference);
  std::printf("  ratio:                %10.1f times faster\n", reference / ours);
  return 0;
}
