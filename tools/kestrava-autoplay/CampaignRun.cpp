/*
 * Builds one row per level and control mode, has AutoplayBatch work through them, then prints the
 * results and judges them. A job plays on its own copy of a row and hands back only a string, so
 * encode and decode carry the results across and run puts them into the row they came from. With
 * check, a row whose play and blind fire gave no error is also replayed through the game
 * executable. A row's error text travels the same way and takes the place of the other judgements
 * in failures, which decide the exit status.
 */
#include "CampaignRun.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "core/LEVELS.h"
#include "autoplay/AutoplayBatch.h"
#include "autoplay/LevelAutoplay.h"
#include "core/save/SaveCodec.h"

namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from expanding anything in the text; a quote inside it closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Gives an empty string for no shots; replayRow then leaves out --taps altogether.
std::string shotList(const std::vector<double>& shots) {
  std::string out;
  for (double t : shots) out += (out.empty() ? "" : ",") + LevelAutoplay::formatShotTime(static_cast<float>(t));
  return out;
}

// Rounds seconds to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
double thousandths(double t) { return std::round(t * 1000) / 1000; }

}  // namespace

CampaignRun::CampaignRun(Options options) : options_(std::move(options)) {}

// Plays the row's level as `kestrava-autoplay --scene ... --json [--with-blind]` would.
void CampaignRun::playRow(Row& row) const {
  LevelAutoplay::Options options;
  options.contentRoot = options_.contentRoot;
  options.scene = row.scene;
  options.holdToFire = row.hold;
  const AutoplayResult result = LevelAutoplay(options).play();
  // Returning here leaves the outcome empty and the error set, which also keeps run from replaying
  // the row.
  if (!result.error.empty()) {
    row.error = "autoplay gave no result: " + result.error;
    return;
  }
  row.outcome = result.outcome;
  row.time = thousandths(result.time);
  row.stars = result.stars;
  row.threeStarTarget = result.threeStarTarget;
  row.twoStarTarget = result.twoStarTarget;
  // Going through the printed form stores the very times that shotList later writes on the
  // replay's command line, not the unrounded ones of the run.
  for (float t : result.shots) row.shots.push_back(std::stod(LevelAutoplay::formatShotTime(t)));
  if (!options_.check) return;
  const AutoplayResult blind = LevelAutoplay(options).playBlind(LevelAutoplay::blindFireInterval(row.hold));
  if (!blind.error.empty()) row.error = "blind fire gave no result: " + blind.error;
  row.blindOutcome = blind.outcome;
}

std::string CampaignRun::encode(const Row& row) {
  // Level, mode and scene are not sent, because the row that decode fills already has them. A
  // result field added to Row has to go into both functions or it is lost on the way back.
  nlohmann::json j;
  j["outcome"] = row.outcome;
  j["blindOutcome"] = row.blindOutcome;
  j["replayOutcome"] = row.replayOutcome;
  j["time"] = row.time;
  j["replayTime"] = row.replayTime;
  j["stars"] = row.stars;
  j["threeStarTarget"] = row.threeStarTarget;
  j["twoStarTarget"] = row.twoStarTarget;
  j["replayStars"] = row.replayStars;
  j["shots"] = row.shots;
  j["error"] = row.error;
  return j.dump();
}

void CampaignRun::decode(const std::string& text, Row& row) {
  // With exceptions turned off, text that is not JSON, an empty answer included, gives a discarded
  // value and becomes this row's error instead of ending the whole run.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    row.error = "the autoplay worker ended without a result";
    return;
  }
  row.outcome = j.value("outcome", "");
  row.blindOutcome = j.value("blindOutcome", "");
  row.replayOutcome = j.value("replayOutcome", "");
  row.time = j.value("time", 0.0);
  row.replayTime = j.value("replayTime", -1.0);
  row.stars = j.value("stars", 0);
  row.threeStarTarget = j.value("threeStarTarget", 0);
  row.twoStarTarget = j.value("twoStarTarget", 0);
  row.replayStars = j.value("replayStars", -1);
  row.shots = j.value("shots", std::vector<double>{});
  row.error = j.value("error", "");
}

// Replays the reported shots through the game itself, in a fresh data directory (with a version 1
// save for hold to fire), and reads the end from the save and the analytics log.
void CampaignRun::replayRow(Row& row) const {
  // mkdtemp replaces the X's in place, so afterwards pattern holds the path of the new folder.
  std::string pattern = (fs::temp_directory_path() / "kestrava-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    row.error = "cannot create a temporary folder";
    return;
  }
  const fs::path dir = pattern;
  // The replay runs five seconds past the last shot: a last shot at 31.5 gives 36.5 seconds, and
  // no shots at all give 5.
  const double seconds = (row.shots.empty() ? 0 : row.shots.back()) + 5;
  const std::string command = shellQuoted(options_.gameExecutable) + " --headless --scene " + shellQuoted(row.scene) +
                              " --seconds " + std::to_string(seconds) + " --data-dir " + shellQuoted(dir.string()) +
                              (row.shots.empty() ? "" : " --taps " + shotList(row.shots)) + " > /dev/null 2>&1";
  std::error_code ignored;
  // From here on the folder exists, so this early return has to remove it too.
  if (!LevelAutoplay::prepareDataDirectory(options_.contentRoot, dir.string(), row.hold, row.error)) {
    fs::remove_all(dir, ignored);
    return;
  }
  if (std::system(command.c_str()) != 0) {
    row.error = "the replay did not run: " + command;
  } else {
    std::ifstream log(dir / "analytics.log");
    std::string line;
    // Stays when the log has neither line, or cannot be opened; with several such lines the last
    // one decides.
    row.replayOutcome = "unfinished";
    while (std::getline(log, line)) {
      if (line.rfind("progression complete", 0) == 0) row.replayOutcome = "won";
      if (line.rfind("progression fail", 0) == 0) row.replayOutcome = "lost";
    }
    std::ifstream save(dir / "player.dat", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    try {
      PlayerData data = SaveCodec::decode(bytes);
      if (auto record = data.getLevelProgress("A" + std::to_string(row.level))) {
        row.replayTime = record->result;
        row.replayStars = record->numStars;
      }
    } catch (const std::exception& e) {
      // An unreadable save matters only after a win, since failures compares time and stars for
      // won runs alone.
      if (row.replayOutcome == "won") row.error = std::string("the replay's save cannot be read: ") + e.what();
    }
  }
  fs::remove_all(dir, ignored);
}

std::vector<std::string> CampaignRun::failures(const std::vector<Row>& rows) const {
  std::vector<std::string> out;
  for (const Row& r : rows) {
    const std::string name = r.scene + (r.hold ? " (hold)" : " (tap)");
    // An error leaves the other fields incomplete, so it is the only thing reported for the row.
    if (!r.error.empty()) {
      out.push_back(name + ": " + r.error);
      continue;
    }
    if (r.outcome != "won" || r.stars != 3 || r.time > r.threeStarTarget)
      out.push_back(name + ": " + r.outcome + " in " + std::to_string(r.time) + " s with " + std::to_string(r.stars) +
                    " stars, not three stars within " + std::to_string(r.threeStarTarget) + " s");
    if (!options_.check) continue;
    if (r.level >= options_.blindFromLevel && r.blindOutcome != "lost")
      out.push_back(name + ": blind fire is " + r.blindOutcome + ", not lost");
    // Time and stars are compared only when both ended in a win. The tolerance is half a
    // millisecond: for a run of 42.318 s a replay of 42.3183 passes and 42.319 fails.
    if (r.replayOutcome != r.outcome)
      out.push_back(name + ": the replay is " + r.replayOutcome + ", the run " + r.outcome);
    else if (r.outcome == "won" && (std::fabs(r.replayTime - thousandths(r.time)) > 0.0005 || r.replayStars != r.stars))
      out.push_back(name + ": the replay took " + std::to_string(r.replayTime) + " s for " +
                    std::to_string(r.replayStars) + " stars, the run " + std::to_string(r.time) + " s");
  }
  return out;
}

int CampaignRun::run() {
  const auto started = std::chrono::steady_clock::now();
  std::vector<Row> rows;
  for (const auto& entry : LEVELS::getLevelsData()) {
    // Drops the one leading character of the ID, so A12 gives 12; replayRow puts the A back to
    // find the level in the save.
    const int n = std::stoi(entry->levelID.substr(1));
    for (bool hold : {false, true}) {
      Row r;
      r.level = n;
      r.hold = hold;
      r.scene = "Scenes/Levels/L_" + std::to_string(n);
      rows.push_back(r);
    }
  }
  std::vector<int> levels;
  for (const Row& r : rows) levels.push_back(r.level);
  // Holds indexes into rows, not levels. If order[0] is 5, answers[0] belongs to rows[5], which is
  // why job and decoding both go through order[k].
  const std::vector<size_t> order = AutoplayBatch::longestLevelsFirst(levels);
  const std::vector<std::string> answers = AutoplayBatch::runAll(
      order.size(),
      [&](size_t k) {
        Row r = rows[order[k]];
        playRow(r);
        if (options_.check && r.error.empty()) replayRow(r);
        return encode(r);
      },
      std::max(1, options_.jobs));
  for (size_t k = 0; k < order.size(); ++k) decode(answers[k], rows[order[k]]);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  if (options_.json) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Row& r : rows) {
      nlohmann::ordered_json j;
      j["level"] = r.level;
      j["mode"] = r.hold ? "hold" : "tap";
      j["outcome"] = r.outcome;
      j["time"] = r.time;
      j["stars"] = r.stars;
      j["threeStarTarget"] = r.threeStarTarget;
      j["twoStarTarget"] = r.twoStarTarget;
      j["shots"] = r.shots;
      if (options_.check) {
        j["blind"] = r.blindOutcome;
        j["replay"] = r.replayOutcome;
      }
      if (!r.error.empty()) j["error"] = r.error;
      out.push_back(j);
    }
    std::cout << out.dump(1) << '\n';
  } else {
    std::printf("%-6s %-5s %-10s %8s %6s %8s %4s %s\n", "level", "mode", "outcome", "time", "stars", "targets",
                "shots", options_.check ? "blind   replay" : "");
    for (const Row& r : rows) {
      char targets[32];
      std::snprintf(targets, sizeof targets, "%d/%d", r.threeStarTarget, r.twoStarTarget);
      // Pads the blind outcome to eight characters so that the replay column lines up: "lost" gets
      // four spaces. The min keeps the unsigned subtraction from wrapping on a longer outcome.
      std::printf("L_%-4d %-5s %-10s %8.3f %6d %8s %4zu  %s\n", r.level, r.hold ? "hold" : "tap",
                  r.outcome.c_str(), r.time, r.stars, targets, r.shots.size(),
                  options_.check ? (r.blindOutcome + std::string(8 - std::min<size_t>(8, r.blindOutcome.size()), ' ') +
                                    r.replayOutcome).c_str()
                                 : "");
    }
    std::printf("%zu runs in %.1f s with %d jobs\n", rows.size(), seconds, options_.jobs);
  }
  // The three-star test applies without check as well, so a plain run can also return 1. The
  // messages go to standard error and leave the JSON on standard output intact.
  const std::vector<std::string> failed = failures(rows);
  for (const std::string& f : failed) std::fprintf(stderr, "kestrava-autoplay: %s\n", f.c_str());
  return failed.empty() ? 0 : 1;
}
