// kestrava-autoplay: plays a level headless, as fast as the machine allows, and reports the outcome.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "CampaignRun.h"
#include "HumanCampaign.h"
#include "HumanReport.h"
#include "core/GameRuntime.h"
#include "level/HeadlessSession.h"
#include "level/LevelAutoplay.h"

namespace {

const char* kUsage =
    "usage: kestrava-autoplay --scene PATH [--mode tap|hold] [--json] [--with-blind] [--work-dir DIR]\n"
    "       kestrava-autoplay --all [--json] [--check] [--jobs N]\n"
    "       kestrava-autoplay --all --plans|--check-human [--json] [--jobs N]\n"
    "       kestrava-autoplay --scene PATH --plan safe|stars [--mode tap|hold] [--json] [--jitter-check N]\n"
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
    "  --with-blind     also play blind fire (a tap every 0.3 s when tapping, every 0.15 s when\n"
    "                   holding, from the first moment shots are accepted) and add its outcome,\n"
    "                   time and shots under the key blind\n"
    "  --work-dir DIR   keep the throw-away data directories in DIR (default: a temporary folder,\n"
    "                   removed afterwards); the player's own save is never touched\n"
    "\n"
    "  --plan safe|stars  instead of the quickest line, the line a person plays best (taps off by\n"
    "                   about 60 ms, normal spread; in hold mode a run of shells is one press): safe,\n"
    "                   the winning line with the best chance, stars as they come; stars, the three-star\n"
    "                   line with the best chance. Adds the chance (human: sampled from the look-ahead;\n"
    "                   humanProduct: each press alone), the narrowest margin, the three-star slack and\n"
    "                   per tap (time) or press (start, release, shells) how much earlier and later it\n"
    "                   may come with the same result (early, late, releaseEarly, releaseLate)\n"
    "  --jitter-check N with --plan: also play the line N times through kestrava --headless, each\n"
    "                   press off by a normal error of 60 ms, and report the share that landed\n"
    "\n"
    "  --all            play every level of the level table in both modes, each level and mode in a\n"
    "                   worker process of its own, and print a table (level, mode, outcome, time,\n"
    "                   stars, targets, shots); exit status 1 unless every level is won with three stars\n"
    "  --check          with --all: also play blind fire on every level and replay every reported\n"
    "                   shot list through kestrava --headless; fail unless blind fire loses every\n"
    "                   level from L_4 on and every replay ends as reported\n"
    "  --jobs N         with --all: levels played at once (default: every core)\n"
    "  --plans          with --all: instead, the safe and stars lines of every level in both modes:\n"
    "                   their chances, narrowest margins and three-star slack against the curve of\n"
    "                   tools/levels/human_targets.json\n"
    "  --check-human    with --all: --plans, and also the file's jittered replays through kestrava\n"
    "                   --headless; fail unless every figure is inside the file's targets\n"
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
  bool json = false, all = false, check = false, withBlind = false;
  std::string plan;
  int jitterAttempts = 0;
  bool plans = false, checkHuman = false;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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
    } else if (arg == "--all") {
      all = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--with-blind") {
      withBlind = true;
    } else if (arg == "--plans" || arg == "--check-human") {
      (arg == "--plans" ? plans : checkHuman) = true;
    } else if (arg == "--plan" || arg == "--jitter-check") {
      const std::string v = value(arg.c_str());
      if (arg == "--plan" && v != "safe" && v != "stars") {
        std::fprintf(stderr, "kestrava-autoplay: --plan is safe or stars, not \"%s\"\n", v.c_str());
        return 2;
      }
      if (arg == "--jitter-check" && (jitterAttempts = std::atoi(v.c_str())) < 1) {
        std::fprintf(stderr, "kestrava-autoplay: --jitter-check needs a positive number, not \"%s\"\n", v.c_str());
        return 2;
      }
      if (arg == "--plan") plan = v;
    } else if (arg == "--jobs") {
      const std::string n = value("--jobs");
      jobs = std::atoi(n.c_str());
      if (jobs < 1) {
        std::fprintf(stderr, "kestrava-autoplay: --jobs needs a positive number, not \"%s\"\n", n.c_str());
        return 2;
      }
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
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (all) {
    if (ec) {
      std::fprintf(stderr, "kestrava-autoplay: cannot find its own executable\n");
      return 1;
    }
    if (plans || checkHuman) {
      HumanCampaign::Options human;
      human.gameExecutable = (self.parent_path() / "kestrava").string();
      human.contentRoot = options.contentRoot;
      human.targetsFile = KESTRAVA_SOURCE_DIR "/tools/levels/human_targets.json";
      human.jobs = jobs;
      human.json = json;
      human.check = checkHuman;
      return HumanCampaign(human).run();
    }
    CampaignRun::Options campaign;
    campaign.gameExecutable = (self.parent_path() / "kestrava").string();
    campaign.contentRoot = options.contentRoot;
    campaign.jobs = jobs;
    campaign.json = json;
    campaign.check = check;
    return CampaignRun(campaign).run();
  }
  if (options.scene.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: --scene is required\n\n%s", kUsage);
    return 2;
  }

  if (!plan.empty())
    return HumanReport::runScene(options, plan == "safe" ? HumanLines::Kind::safe : HumanLines::Kind::stars, json,
                                 jitterAttempts, (self.parent_path() / "kestrava").string(), jobs);

  AutoplayResult result = LevelAutoplay(options).play();
  if (!result.error.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: %s\n", result.error.c_str());
    return 1;
  }
  AutoplayResult blind;
  if (withBlind) {
    blind = LevelAutoplay(options).playBlind(options.holdToFire ? 0.15f : 0.3f);
    if (!blind.error.empty()) {
      std::fprintf(stderr, "kestrava-autoplay: %s\n", blind.error.c_str());
      return 1;
    }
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
    if (withBlind) {
      out["blind"]["outcome"] = blind.outcome;
      out["blind"]["time"] = std::round(static_cast<double>(blind.time) * 1000) / 1000;
      out["blind"]["shots"] = blind.shots.size();
    }
    out["seed"] = result.seed;
    std::cout << out.dump() << '\n';
    return 0;
  }
  std::printf("%s (%s to fire): %s, time %.3f s, %d star%s (three-star target %d s, two-star %d s)\n",
              options.scene.c_str(), options.holdToFire ? "hold" : "tap", result.outcome.c_str(), result.time,
              result.stars, result.stars == 1 ? "" : "s", result.threeStarTarget, result.twoStarTarget);
  std::printf("shots: %s\n", shots.empty() ? "(none)" : shots.c_str());
  if (withBlind)
    std::printf("blind fire: %s after %zu shots, time %.3f s\n", blind.outcome.c_str(), blind.shots.size(), blind.time);
  std::printf("seed: %llu\n", static_cast<unsigned long long>(result.seed));
  return 0;
}
