#include "CampaignRun.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/LEVELS.h"
#include "core/SaveCodec.h"
#include "level/LevelAutoplay.h"

namespace fs = std::filesystem;

namespace {

// Standard output of a shell command; empty when it could not be started.
std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string shotList(const std::vector<double>& shots) {
  std::string out;
  for (double t : shots) out += (out.empty() ? "" : ",") + LevelAutoplay::formatShotTime(static_cast<float>(t));
  return out;
}

double thousandths(double t) { return std::round(t * 1000) / 1000; }

}  // namespace

CampaignRun::CampaignRun(Options options) : options_(std::move(options)) {}

void CampaignRun::playRow(Row& row) const {
  const std::string command = shellQuoted(options_.selfExecutable) + " --scene " + shellQuoted(row.scene) + " --mode " +
                              (row.hold ? "hold" : "tap") + " --json" + (options_.check ? " --with-blind" : "") +
                              " 2>&1";
  const std::string out = capture(command);
  nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    row.error = "autoplay gave no result: " + out.substr(0, 300);
    return;
  }
  row.outcome = j.value("outcome", "");
  row.time = j.value("time", 0.0);
  row.stars = j.value("stars", 0);
  row.threeStarTarget = j.value("threeStarTarget", 0);
  row.twoStarTarget = j.value("twoStarTarget", 0);
  for (const auto& t : j.value("shots", nlohmann::json::array())) row.shots.push_back(t.get<double>());
  if (j.contains("blind")) row.blindOutcome = j["blind"].value("outcome", "");
}

// Replays the reported shots through the game itself, in a fresh data directory (with a version 1
// save for hold to fire), and reads the end from the save and the analytics log.
void CampaignRun::replayRow(Row& row) const {
  std::string pattern = (fs::temp_directory_path() / "kestrava-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    row.error = "cannot create a temporary folder";
    return;
  }
  const fs::path dir = pattern;
  const double seconds = (row.shots.empty() ? 0 : row.shots.back()) + 5;
  std::string command;
  if (row.hold) command = shellQuoted(options_.selfExecutable) + " --prepare-hold-save " + shellQuoted(dir.string()) + " && ";
  command += shellQuoted(options_.gameExecutable) + " --headless --scene " + shellQuoted(row.scene) + " --seconds " +
             std::to_string(seconds) + " --data-dir " + shellQuoted(dir.string()) +
             (row.shots.empty() ? "" : " --taps " + shotList(row.shots)) + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    row.error = "the replay did not run: " + command;
  } else {
    std::ifstream log(dir / "analytics.log");
    std::string line;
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
      if (row.replayOutcome == "won") row.error = std::string("the replay's save cannot be read: ") + e.what();
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

std::vector<std::string> CampaignRun::failures(const std::vector<Row>& rows) const {
  std::vector<std::string> out;
  for (const Row& r : rows) {
    const std::string name = r.scene + (r.hold ? " (hold)" : " (tap)");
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
    const int n = std::stoi(entry->levelID.substr(1));
    for (bool hold : {false, true}) {
      Row r;
      r.level = n;
      r.hold = hold;
      r.scene = "Scenes/Levels/L_" + std::to_string(n);
      rows.push_back(r);
    }
  }
  // The longest levels first, so that the last worker does not start one alone at the end.
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return LEVELS::getLevelsData()[rows[a].level - 1]->timerTarget > LEVELS::getLevelsData()[rows[b].level - 1]->timerTarget;
  });
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k; (k = next++) < order.size();) {
      Row& r = rows[order[k]];
      playRow(r);
      if (options_.check && r.error.empty()) replayRow(r);
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < std::max(1, options_.jobs); ++i) workers.emplace_back(worker);
  for (std::thread& w : workers) w.join();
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
      std::printf("L_%-4d %-5s %-10s %8.3f %6d %8s %4zu  %s\n", r.level, r.hold ? "hold" : "tap",
                  r.outcome.c_str(), r.time, r.stars, targets, r.shots.size(),
                  options_.check ? (r.blindOutcome + std::string(8 - std::min<size_t>(8, r.blindOutcome.size()), ' ') +
                                    r.replayOutcome).c_str()
                                 : "");
    }
    std::printf("%zu runs in %.1f s with %d jobs\n", rows.size(), seconds, options_.jobs);
  }
  const std::vector<std::string> failed = failures(rows);
  for (const std::string& f : failed) std::fprintf(stderr, "kestrava-autoplay: %s\n", f.c_str());
  return failed.empty() ? 0 : 1;
}
