// kestrava-autoplay: plays a level headless, as fast as the machine allows, and reports the outcome.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "CampaignRun.h"
#include "HumanCampaign.h"
#include "HumanReport.h"
#include "game/GameRuntime.h"
#include "game/HeadlessSession.h"
#include "autoplay/LevelAutoplay.h"

namespace {

// What the command line asked for besides the level's own options.
struct Request {
  LevelAutoplay::Options level;
  bool json = false, all = false, check = false, withBlind = false;
  // hardware_concurrency() may return 0 when the number of cores is unknown; the maximum keeps at
  // least one job.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string holdSaveDirectory;  // --prepare-hold-save
  std::string plan;               // --plan: safe or stars, empty for the quickest line
  int jitterAttempts = 0;         // --jitter-check
  bool plans = false, checkHuman = false, record = false, search = false;
  // Empty means not given, in which case HumanCampaign's own default path stands.
  std::string linesFile;          // --lines
};

// The help starts with the tool's ways of running, in place of the parser's one usage line, and
// then the description.
class UsageLines : public CLI::Formatter {
 public:
  explicit UsageLines(std::string lines) : lines_(std::move(lines)) {}
  // The parser prints the description ahead of the usage. To turn that round, make_description()
  // below returns nothing and the base class's version is called here by its qualified name, so
  // the description shows once, after the usage lines.
  std::string make_usage(const CLI::App* app, std::string) const override {
    return lines_ + "\n" + CLI::Formatter::make_description(app);
  }
  std::string make_description(const CLI::App*) const override { return {}; }

 private:
  std::string lines_;
};

// A refused value: the message is the whole line the user sees.
[[noreturn]] void refuse(const std::string& message) { throw CLI::ValidationError(message); }

// The option table. An option is one line here: a flag bound to a bool, or a value whose callback
// checks it (refuse() with the line to print) and stores it in the request; --help is written from
// these lines.
void describe(CLI::App& app, Request& r) {
  // These lines are written by hand, unlike the option list, so a new way of running the tool has
  // to be added here as well.
  app.formatter(std::make_shared<UsageLines>(
      "usage: kestrava-autoplay --scene PATH [--mode tap|hold] [--json] [--with-blind] [--work-dir DIR]\n"
      "       kestrava-autoplay --all [--json] [--check] [--jobs N]\n"
      "       kestrava-autoplay --all --plans [--record] [--json] [--jobs N]\n"
      "       kestrava-autoplay --all --check-human [--search] [--json] [--jobs N]\n"
      "       kestrava-autoplay --scene PATH --plan safe|stars [--mode tap|hold] [--json] [--jitter-check N]\n"
      "       kestrava-autoplay --prepare-hold-save DIR\n"));
  app.description(
      "Plays the level scene PATH (e.g. Scenes/Levels/L_3) headless and prints the outcome (won, lost or\n"
      "unfinished), the level timer at the end, the stars, the three-star and two-star target times and\n"
      "the shots: the game times at which its taps began, and the seed of its random numbers.");
  app.footer(
      "Replaying a run: kestrava --headless --scene PATH --taps <shots> --seed <seed> --data-dir DIR, with\n"
      "DIR a fresh folder, gives the same result. For a run in hold mode, DIR must first hold the version\n"
      "1 save that --prepare-hold-save writes (the game reads the control mode from the save).");
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help", "print this help");
  app.allow_extras();  // reported with the usage (see main)

  // Each callback runs as its option is parsed, not after the whole command line, so a bad value
  // is refused on the spot and a repeated option leaves its last value. The callbacks are kept in
  // the app and hold a reference to the request, which therefore has to outlive the parsing.
  auto value = [&app](const char* name, const char* type, const char* help, std::function<void(const std::string&)> set) {
    app.add_option_function<std::string>(name, std::move(set), help)->type_name(type)->trigger_on_parse();
  };
  value("--scene", "PATH", "the level to play", [&r](const std::string& v) { r.level.scene = v; });
  value("--mode", "tap|hold",
        "the control mode (default tap). Hold to fire is the mode of saves made under\n"
        "rules version 1: each run's data directory gets such a save first",
        [&r](const std::string& v) {
          // Once other words are refused, a single comparison with "hold" settles the mode, and
          // "tap" can switch back an earlier "hold".
          if (v != "tap" && v != "hold") refuse("--mode is tap or hold, not \"" + v + "\"");
          r.level.holdToFire = v == "hold";
        });
  app.add_flag("--json", r.json,
               "print one JSON object with the keys outcome, time, stars, threeStarTarget,\n"
               "twoStarTarget, shots and seed");
  app.add_flag("--with-blind", r.withBlind,
               "also play blind fire (a tap every 0.3 s when tapping, every 0.15 s when\n"
               "holding, from the first moment shots are accepted) and add its outcome,\n"
               "time and shots under the key blind");
  value("--work-dir", "DIR",
        "keep the throw-away data directories in DIR (default: a temporary folder,\n"
        "removed afterwards); the player's own save is never touched",
        [&r](const std::string& v) { r.level.workDirectory = v; });
  app.add_flag("--all", r.all,
               "play every level of the level table in both modes, each level and mode in a\n"
               "worker process of its own, and print a table (level, mode, outcome, time,\n"
               "stars, targets, shots); exit status 1 unless every level is won with three stars");
  app.add_flag("--check", r.check,
               "with --all: also play blind fire on every level and replay every reported\n"
               "shot list through kestrava --headless; fail unless blind fire loses every\n"
               "level from L_4 on and every replay ends as reported");
  value("--jobs", "N", "with --all: levels played at once (default: every core)", [&r](const std::string& v) {
    int n = 0;
    // from_chars stops at the first character that isn't part of the number, so the end pointer is
    // compared too: "4x" is refused for its rest, "" and " 4" because no number starts there, "0"
    // and "-2" for being below 1, and a value too large for an int through the error code.
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || ptr != v.data() + v.size() || n < 1)
      refuse("--jobs needs a positive number, not \"" + v + "\"");
    r.jobs = n;
  });
  value("--plan", "safe|stars",
        "instead of the quickest line, the line a person plays best (taps off by\n"
        "about 60 ms, normal spread; in hold mode a run of shells is one press): safe,\n"
        "the winning line with the best chance, stars as they come; stars, the three-star\n"
        "line with the best chance. Adds the chance (human: sampled from the look-ahead;\n"
        "humanProduct: each press alone), the narrowest margin, the three-star slack and\n"
        "per tap (time) or press (start, release, shells) how much earlier and later it\n"
        "may come with the same result (early, late, releaseEarly, releaseLate)",
        [&r](const std::string& v) {
          // main() takes any plan that isn't "safe" for the stars line, so this check is what
          // keeps a misspelt word from choosing one.
          if (v != "safe" && v != "stars") refuse("--plan is safe or stars, not \"" + v + "\"");
          r.plan = v;
        });
  value("--jitter-check", "N",
        "with --plan: also play the line N times through kestrava --headless, each\n"
        "press off by a normal error of 60 ms, and report the share that landed",
        [&r](const std::string& v) {
          int n = 0;
          // The same strict reading as for --jobs. As 0 can't be given, a count of 0 in the
          // request can stand for no jittered replays.
          auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          if (ec != std::errc() || ptr != v.data() + v.size() || n < 1)
            refuse("--jitter-check needs a positive number, not \"" + v + "\"");
          r.jitterAttempts = n;
        });
  app.add_flag("--plans", r.plans,
               "with --all: instead, the safe and stars lines of every level in both modes:\n"
               "their chances, narrowest margins and three-star slack against the curve of\n"
               "tools/levels/human_targets.json");
  app.add_flag("--record", r.record,
               "with --plans: also write the lines found, with the fingerprint of the content\n"
               "they were found on, into the lines file (tools/levels/human_lines.json)");
  app.add_flag("--check-human", r.checkHuman,
               "with --all: play the lines recorded in the lines file for real, and the\n"
               "jittered replays of tools/levels/human_targets.json through kestrava\n"
               "--headless; fail unless every level's content is that the lines were\n"
               "recorded on, every line ends as recorded and every figure is inside the\n"
               "targets");
  app.add_flag("--search", r.search, "with --check-human: search the lines anew (minutes) instead of reading them");
  value("--lines", "FILE", "the lines file (default tools/levels/human_lines.json)",
        [&r](const std::string& v) { r.linesFile = v; });
  // Only the directory is stored here; main() writes the save once the whole command line has been
  // accepted.
  value("--prepare-hold-save", "DIR",
        "write into DIR (a fresh folder) the first-run save of a player whose\n"
        "save was made under rules version 1, and exit",
        [&r](const std::string& v) { r.holdSaveDirectory = v; });
}

}  // namespace

int main(int argc, char** argv) {
  // Declared before the app, whose callbacks and flags write into it during the parse.
  Request request;
  request.level.contentRoot = GameRuntime::contentRoot();
  CLI::App app("", "kestrava-autoplay");
  describe(app, request);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler has to come first; otherwise --help would
    // end as a usage error with status 2.
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    // For a refused value, what() is the text given to refuse(). Status 2 marks a command line
    // that can't be used, status 1 a run that failed.
    std::fprintf(stderr, "kestrava-autoplay: %s\n", e.what());
    return 2;
  }
  // Leftover arguments were let through by allow_extras() so that they can be answered here with
  // the full help. Only the first one is named.
  if (!app.remaining().empty()) {
    std::fprintf(stderr, "kestrava-autoplay: unknown argument \"%s\"\n\n%s", app.remaining().front().c_str(),
                 app.help().c_str());
    return 2;
  }
  // Combinations are checked after the parse because options may come in any order. `--record
  // --plans --all` passes, while adding --check-human to it is refused, since a check reads the
  // lines file or searches but doesn't write it.
  if (request.record && !(request.all && request.plans && !request.checkHuman)) {
    std::fprintf(stderr, "kestrava-autoplay: --record goes with --all --plans\n");
    return 2;
  }
  if (request.search && !(request.all && request.checkHuman)) {
    std::fprintf(stderr, "kestrava-autoplay: --search goes with --all --check-human\n");
    return 2;
  }
  LevelAutoplay::Options& options = request.level;
  // Handled ahead of --all and --scene, so it needs neither of them. The save is written for hold
  // mode whatever --mode says.
  if (!request.holdSaveDirectory.empty()) {
    std::string error;
    if (!LevelAutoplay::prepareDataDirectory(options.contentRoot, request.holdSaveDirectory, true, error)) {
      std::fprintf(stderr, "kestrava-autoplay: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  const bool json = request.json, withBlind = request.withBlind;
  std::error_code ec;
  // The game is looked for beside this tool: /opt/bin/kestrava-autoplay leads to
  // /opt/bin/kestrava. The link is read through an error code, so a failure doesn't throw, and a
  // plain run of one level, which never starts the game's executable from here, can still go on.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (request.all) {
    if (ec) {
      std::fprintf(stderr, "kestrava-autoplay: cannot find its own executable\n");
      return 1;
    }
    // With both flags given it is a check, because human.check follows --check-human alone.
    if (request.plans || request.checkHuman) {
      HumanCampaign::Options human;
      human.gameExecutable = (self.parent_path() / "kestrava").string();
      human.contentRoot = options.contentRoot;
      human.targetsFile = KESTRAVA_SOURCE_DIR "/tools/levels/human_targets.json";
      human.jobs = request.jobs;
      human.json = json;
      human.check = request.checkHuman;
      human.record = request.record && request.plans && !request.checkHuman;
      human.search = request.search;
      // Assigned only when given: an empty string would replace the default path.
      if (!request.linesFile.empty()) human.linesFile = request.linesFile;
      return HumanCampaign(human).run();
    }
    CampaignRun::Options campaign;
    campaign.gameExecutable = (self.parent_path() / "kestrava").string();
    campaign.contentRoot = options.contentRoot;
    campaign.jobs = request.jobs;
    campaign.json = json;
    campaign.check = request.check;
    return CampaignRun(campaign).run();
  }
  // Tested only now, since the ways of running handled above do without a scene.
  if (options.scene.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: --scene is required\n\n%s", app.help().c_str());
    return 2;
  }

  // From here on the quickest line is the default; a plan hands the whole report over to
  // HumanReport, including its own JSON form.
  if (!request.plan.empty())
    return HumanReport::runScene(options, request.plan == "safe" ? HumanLines::Kind::safe : HumanLines::Kind::stars,
                                 json, request.jitterAttempts, (self.parent_path() / "kestrava").string(), request.jobs);

  AutoplayResult result = LevelAutoplay(options).play();
  if (!result.error.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: %s\n", result.error.c_str());
    return 1;
  }
  AutoplayResult blind;
  if (withBlind) {
    // A second player built from the same options, so blind fire meets the same scene and control
    // mode. It runs before anything is printed, and its failure ends the program without a partial
    // report.
    blind = LevelAutoplay(options).playBlind(LevelAutoplay::blindFireInterval(options.holdToFire));
    if (!blind.error.empty()) {
      std::fprintf(stderr, "kestrava-autoplay: %s\n", blind.error.c_str());
      return 1;
    }
  }
  // Joined with commas, the form in which --taps takes them for a replay.
  std::string shots;
  for (float t : result.shots) shots += (shots.empty() ? "" : ",") + LevelAutoplay::formatShotTime(t);
  if (json) {
    nlohmann::ordered_json out;
    out["outcome"] = result.outcome;
    // Widened to double before rounding, so the JSON shows three decimals and not the long tail of
    // a float.
    out["time"] = std::round(static_cast<double>(result.time) * 1000) / 1000;
    out["stars"] = result.stars;
    out["threeStarTarget"] = result.threeStarTarget;
    out["twoStarTarget"] = result.twoStarTarget;
    out["shots"] = nlohmann::ordered_json::array();
    // Parsed back from the formatted text, so these numbers equal the ones in the text report and
    // a replay built from either gets the same times.
    for (float t : result.shots) out["shots"].push_back(std::stod(LevelAutoplay::formatShotTime(t)));
    if (withBlind) {
      out["blind"]["outcome"] = blind.outcome;
      out["blind"]["time"] = std::round(static_cast<double>(blind.time) * 1000) / 1000;
      // Blind fire gives only its number of shots, not their times, as they follow from a fixed
      // interval.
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
  // The cast matches %llu, whatever type the platform uses for the seed's integer.
  std::printf("seed: %llu\n", static_cast<unsigned long long>(result.seed));
  // A lost or unfinished level also ends with 0: for a single scene the status tells only whether
  // the run could be made, and the outcome has to be read from the report.
  return 0;
}
