// kestrava-autoplay: plays a level headless, as fast as the machine allows, and reports the outcome.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameRuntime.h"
#include "level/HeadlessSession.h"
#include "level/LevelAutoplay.h"

namespace {

const char* kUsage =
    "usage: kestrava-autoplay --scene PATH [--mode tap|hold] [--json] [--work-dir DIR]\n"
    "       kestrava-autoplay --prepare-hold-save DIR\n"
    "\n"
    "Plays the level scene PATH (e.g. Scenes/Levels/L_3) headless and prints the outcome (won, lost or\n"
    "unfinished), the level timer at the end, the stars, the three-star and two-star target times and\n"
    "the shots: the game times at which its taps began, and the seed of its random numbers.\n"
    "\n"
    "  --mode tap|hold  the control mode (default tap). Hold to fire is the mode of saves made under\n"
    "                   rules version 1: each run's data directory gets such a save first.\n"
    "  --json           print one JSON object with the keys outcome, time, stars, threeStarTarget,\n"
    "                   twoStarTarget, shots and seed\n"
    "  --work-dir DIR   keep the throw-away data directories in DIR (default: a temporary folder,\n"
    "                   removed afterwards); the player's own save is never touched\n"
    "\n"
    "  --prepare-hold-save DIR  write into DIR (a fresh folder) the first-run save of a player whose\n"
    "                   save was made under rules version 1, and exit\n"
    "\n"
    "Replaying a run: kestrava --headless --scene PATH --taps <shots> --seed <seed> --data-dir DIR, with\n"
    "DIR a fresh folder, gives the same result. For a run in hold mode, DIR must first hold the version\n"
    "1 save that --prepare-hold-save writes (the game reads the control mode from the save).\n";

}  // namespace

int main(int argc, char** argv) {
  LevelAutoplay::Options options;
  options.contentRoot = GameRuntime::contentRoot();
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kestrava-autoplay: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--scene") {
      options.scene = value("--scene");
    } else if (arg == "--mode") {
      std::string mode = value("--mode");
      if (mode != "tap" && mode != "hold") {
        std::fprintf(stderr, "kestrava-autoplay: --mode is tap or hold, not \"%s\"\n", mode.c_str());
        return 2;
      }
      options.holdToFire = mode == "hold";
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--work-dir") {
      options.workDirectory = value("--work-dir");
    } else if (arg == "--prepare-hold-save") {
      std::string error;
      if (!LevelAutoplay::prepareDataDirectory(options.contentRoot, value("--prepare-hold-save"), true, error)) {
        std::fprintf(stderr, "kestrava-autoplay: %s\n", error.c_str());
        return 1;
      }
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "kestrava-autoplay: unknown argument \"%s\"\n\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (options.scene.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: --scene is required\n\n%s", kUsage);
    return 2;
  }

  AutoplayResult result = LevelAutoplay(options).play();
  if (!result.error.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: %s\n", result.error.c_str());
    return 1;
  }
  std::string shots;
  for (float t : result.shots) shots += (shots.empty() ? "" : ",") + LevelAutoplay::formatShotTime(t);
  if (json) {
    nlohmann::ordered_json out;
    out["outcome"] = result.outcome;
    out["time"] = std::round(static_cast<double>(result.time) * 1000) / 1000;
    out["stars"] = result.stars;
    out["threeStarTarget"] = result.threeStarTarget;
    out["twoStarTarget"] = result.twoStarTarget;
    out["shots"] = nlohmann::ordered_json::array();
    for (float t : result.shots) out["shots"].push_back(std::stod(LevelAutoplay::formatShotTime(t)));
    out["seed"] = result.seed;
    std::cout << out.dump() << '\n';
    return 0;
  }
  std::printf("%s (%s to fire): %s, time %.3f s, %d star%s (three-star target %d s, two-star %d s)\n",
              options.scene.c_str(), options.holdToFire ? "hold" : "tap", result.outcome.c_str(), result.time,
              result.stars, result.stars == 1 ? "" : "s", result.threeStarTarget, result.twoStarTarget);
  std::printf("shots: %s\n", shots.empty() ? "(none)" : shots.c_str());
  std::printf("seed: %llu\n", static_cast<unsigned long long>(result.seed));
  return 0;
}
