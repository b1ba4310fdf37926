/*
 * Reports one planned line of play, as a JSON object or as text. runScene plans the scene's lines,
 * picks one by kind, has JitterReplay play it if attempts were asked for, and prints the result. A
 * planning error goes to standard error with status 1 before anything reaches standard output, so
 * a reader of the JSON gets a whole object or nothing. toJson is also open to callers that already
 * hold a line.
 */
#include "HumanReport.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "JitterReplay.h"

namespace {

// Takes a double so that a float is widened before rounding: 0.1f comes out as 0.1, not
// 0.10000000149.
double thousandths(double t) { return std::round(t * 1000) / 1000; }
// Goes through the formatted text and back, so the JSON number has the same digits as the time
// printed as text.
double shotTime(float t) { return std::stod(LevelAutoplay::formatShotTime(t)); }

}  // namespace

nlohmann::ordered_json HumanReport::toJson(const HumanLines::Line& line, bool hold) {
  const AutoplayResult& r = line.result;
  nlohmann::ordered_json out;
  out["plan"] = HumanLines::kindName(line.kind);
  out["outcome"] = r.outcome;
  out["time"] = thousandths(r.time);
  out["stars"] = r.stars;
  out["threeStarTarget"] = r.threeStarTarget;
  out["twoStarTarget"] = r.twoStarTarget;
  // Set up front so that a line without shells still gives an empty array instead of a missing
  // key.
  out["shots"] = nlohmann::ordered_json::array();
  for (float t : line.shells) out["shots"].push_back(shotTime(t));
  out["human"] = thousandths(line.human);
  out["humanProduct"] = thousandths(line.humanProduct);
  out["narrowestMargin"] = thousandths(line.narrowestMargin);
  // Measured from the planned time, not from the played one above: a target of 20 and a planned
  // time of 18.5 give 1.5, and a plan past the target gives a negative slack.
  out["slack"] = thousandths(r.threeStarTarget - line.plannedTime);
  nlohmann::ordered_json presses = nlohmann::ordered_json::array();
  for (const HumanLines::Press& p : line.presses) {
    nlohmann::ordered_json j;
    if (hold) {
      j["start"] = shotTime(p.start);
      j["release"] = shotTime(p.release);
      j["shells"] = p.shells;
      j["early"] = thousandths(p.early);
      j["late"] = thousandths(p.late);
      j["releaseEarly"] = thousandths(p.releaseEarly);
      j["releaseLate"] = thousandths(p.releaseLate);
    } else {
      j["time"] = shotTime(p.start);
      j["early"] = thousandths(p.early);
      j["late"] = thousandths(p.late);
    }
    presses.push_back(j);
  }
  // The key follows the control mode, because the entries differ: a tap has one moment, a press
  // has two with margins of their own.
  out[hold ? "presses" : "taps"] = presses;
  out["seed"] = r.seed;
  return out;
}

int HumanReport::runScene(const LevelAutoplay::Options& options, HumanLines::Kind kind, bool json, int jitterAttempts,
                          const std::string& gameExecutable, int jobs) {
  HumanLines::Options o;
  o.autoplay = options;
  const std::vector<HumanLines::Line> lines = HumanLines(o).plan();
  // Relies on the order of plan(): the safe line first, the stars line second.
  const HumanLines::Line& line = lines[kind == HumanLines::Kind::safe ? 0 : 1];
  if (!line.result.error.empty()) {
    std::fprintf(stderr, "kestrava-autoplay: %s\n", line.result.error.c_str());
    return 1;
  }
  double landed = -1;
  if (jitterAttempts > 0) {
    JitterReplay::Options j;
    j.gameExecutable = gameExecutable;
    j.contentRoot = options.contentRoot;
    j.scene = options.scene;
    j.holdToFire = options.holdToFire;
    j.attempts = jitterAttempts;
    j.jobs = jobs;
    landed = JitterReplay::landed(j, line);
  }
  const bool hold = options.holdToFire;
  if (json) {
    nlohmann::ordered_json out = toJson(line, hold);
    if (jitterAttempts > 0) {
      out["jitterAttempts"] = jitterAttempts;
      out["jitterLanded"] = thousandths(landed);
    }
    std::cout << out.dump() << '\n';
    return 0;
  }
  const AutoplayResult& r = line.result;
  std::printf("%s (%s to fire), %s line: %s, time %.3f s, %d star%s (three-star target %d s, two-star %d s)\n",
              options.scene.c_str(), hold ? "hold" : "tap", HumanLines::kindName(kind), r.outcome.c_str(), r.time,
              r.stars, r.stars == 1 ? "" : "s", r.threeStarTarget, r.twoStarTarget);
  // Chances are fractions and the spread is in seconds, hence the factors: 0.873 prints as 87.3 %.
  std::printf("a person (%.0f ms spread) lands it %.1f %% of the time (each press alone: %.1f %%); narrowest margin "
              "%.3f s, three-star slack %.3f s\n",
              HumanLines::kSpread * 1000, line.human * 100, line.humanProduct * 100, line.narrowestMargin,
              r.threeStarTarget - line.plannedTime);
  for (const HumanLines::Press& p : line.presses) {
    if (hold)
      std::printf("  press %s (-%.3f/+%.3f) to %s (-%.3f/+%.3f), %d shell%s\n", LevelAutoplay::formatShotTime(p.start).c_str(),
                  p.early, p.late, LevelAutoplay::formatShotTime(p.release).c_str(), p.releaseEarly, p.releaseLate,
                  p.shells, p.shells == 1 ? "" : "s");
    else
      std::printf("  tap %s (-%.3f/+%.3f)\n", LevelAutoplay::formatShotTime(p.start).c_str(), p.early, p.late);
  }
  if (jitterAttempts > 0)
    std::printf("jittered replays through kestrava --headless: %.1f %% of %d landed\n", landed * 100, jitterAttempts);
  std::printf("seed: %llu\n", static_cast<unsigned long long>(r.seed));
  return 0;
}
