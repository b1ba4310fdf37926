/*
 * Measures by real play how often a line lands when its timing is off. landed() first writes the
 * input script of every attempt, then runs them through AutoplayBatch, where playAttempt() starts
 * the game on one script and reads the outcome from the files it leaves. Outcomes travel as short
 * strings, and the count at the end matches on their wording, so the two functions must change
 * together.
 */
#include "JitterReplay.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/SaveCodec.h"
#include "level/AutoplayBatch.h"
#include "level/LevelAutoplay.h"

namespace fs = std::filesystem;

namespace {

// Single quotes keep everything literal for the shell except a single quote, which has to close
// the string, be escaped and reopen it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// "won3", "won2", "won1", "lost" or "unfinished" for one headless run of `script`.
std::string playAttempt(const JitterReplay::Options& options, const std::string& script, float seconds) {
  // mkdtemp overwrites the six X in place. Each attempt gets its own directory, so attempts
  // running at once don't mix saves and logs.
  std::string pattern = (fs::temp_directory_path() / "kestrava-jitter-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return "error";
  const fs::path dir = pattern;
  std::error_code ignored;
  // The end stays "error" unless the directory is prepared and the game exits with 0.
  std::string error, end = "error";
  if (LevelAutoplay::prepareDataDirectory(options.contentRoot, dir.string(), options.holdToFire, error)) {
    {
      // The block closes the stream, so the script is on disk before the game starts.
      std::ofstream out(dir / "input.txt");
      out << script;
    }
    const std::string command = shellQuoted(options.gameExecutable) + " --headless --scene " +
                                shellQuoted(options.scene) + " --seconds " + std::to_string(seconds) +
                                " --data-dir " + shellQuoted(dir.string()) + " --input " +
                                shellQuoted((dir / "input.txt").string()) + " > /dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      end = "unfinished";
      std::ifstream log(dir / "analytics.log");
      std::string line;
      while (std::getline(log, line)) {
        if (line.rfind("progression complete", 0) == 0) end = "won";
        if (line.rfind("progression fail", 0) == 0) end = "lost";
      }
      if (end == "won") {
        std::ifstream save(dir / "player.dat", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
        // The save's key comes from the scene's number: Scenes/Levels/L_12 gives A12.
        const std::string level = "A" + options.scene.substr(options.scene.rfind('_') + 1);
        try {
          PlayerData data = SaveCodec::decode(bytes);
          // Without a record the end stays plain "won", which counts for the safe line but not for
          // the stars line.
          if (auto record = data.getLevelProgress(level)) end += std::to_string(record->numStars);
        } catch (const std::exception&) {
          end = "error";
        }
      }
    }
  }
  fs::remove_all(dir, ignored);
  return end;
}

}  // namespace

double JitterReplay::landed(const Options& options, const HumanLines::Line& line) {
  if (!line.found || options.attempts <= 0) return -1;
  // Every attempt's script first, from one seeded generator: the same attempts every time.
  std::mt19937_64 random(options.seed);
  std::normal_distribution<double> error(0.0, options.spread);
  std::vector<std::string> scripts;
  std::vector<float> lengths;
  for (int a = 0; a < options.attempts; ++a) {
    std::vector<std::pair<float, std::string>> events;
    for (const HumanLines::Press& p : line.presses) {
      const float start = std::max(0.0f, p.start + static_cast<float>(error(random)));
      if (!options.holdToFire) {
        events.push_back({start, "tap 270 480"});
        continue;
      }
      // A release can't come before its own start: a start moved to 1.08 and a release moved to
      // 1.01 both end up at 1.08.
      const float release = std::max(start, p.release + static_cast<float>(error(random)));
      events.push_back({start, "down 270 480"});
      events.push_back({release, "up 270 480"});
    }
    // The errors can swap neighbouring presses. The stable sort keeps a down ahead of its up when
    // their times are equal.
    std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string script;
    for (const auto& [t, what] : events) script += LevelAutoplay::formatShotTime(t) + " " + what + "\n";
    scripts.push_back(script);
    lengths.push_back((events.empty() ? 0 : events.back().first) + 5);
  }
  const std::vector<std::string> ends = AutoplayBatch::runAll(
      scripts.size(), [&](size_t i) { return playAttempt(options, scripts[i], lengths[i]); }, options.jobs);
  int played = 0, same = 0;
  for (const std::string& end : ends) {
    if (end.empty() || end == "error") continue;
    ++played;
    if (end.rfind("won", 0) == 0 && (line.kind == HumanLines::Kind::safe || end == "won3")) ++same;
  }
  // Attempts that ended in an error are left out of the divisor: 72 landed of 100, with 4 errors,
  // give 72 / 96 = 0.75.
  return played > 0 ? static_cast<double>(same) / played : -1;
}
