/*
 * Finds out how well a person could play each level, tapping and holding, and holds the result
 * against a file of target chances. Each row carries two lines, "safe" and "stars", kept as JSON
 * reports. They are either planned anew by HumanLines in the workers or, for a check without
 * search or record, read from the recorded file and played once more. After that come the optional
 * recording, the jittered replays, the comparison with the targets and the output, in that order,
 * since each step uses the rows the earlier ones filled. Failed comparisons change the exit status
 * only with check, but an unreadable input file or a failed recording ends the run with 1 either
 * way.
 */
#include "HumanCampaign.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "HumanReport.h"
#include "JitterReplay.h"
#include "core/LEVELS.h"
#include "autoplay/AutoplayBatch.h"
#include "autoplay/HumanLines.h"

namespace {

// One level in one control mode. A missing line is a null JSON value, so is_object() is the test
// for having one, and the matching error text then says why it is missing.
struct Row {
  int level = 0;
  bool hold = false;
  nlohmann::ordered_json safe, stars;  // the lines as HumanReport writes them; empty when missing
  std::string safeError, starsError;
  bool stale = false;  // recorded lines that are not of the content now: no figures to check
};

std::string scene(int level) { return "Scenes/Levels/L_" + std::to_string(level); }

// A line as the jittered replays need it, from its report.
HumanLines::Line lineFrom(const nlohmann::ordered_json& j, bool hold) {
  HumanLines::Line line;
  // A missing line gives a default Line with no presses and without found being set here.
  if (!j.is_object()) return line;
  line.found = true;
  line.kind = j.value("plan", "") == "stars" ? HumanLines::Kind::stars : HumanLines::Kind::safe;
  line.human = j.value("human", 0.0f);
  // The two modes use different keys: holding has "presses" with "start" and "release", tapping
  // has "taps" with "time". A tap is released the moment it starts, so a time of 3.2 gives start
  // and release 3.2. A report without the key for its mode makes at() throw.
  for (const auto& p : j.at(hold ? "presses" : "taps")) {
    HumanLines::Press press;
    press.start = p.value(hold ? "start" : "time", 0.0f);
    press.release = hold ? p.value("release", 0.0f) : press.start;
    line.presses.push_back(press);
  }
  return line;
}

// A missing line counts as a chance of 0, which matters where holding is compared with tapping.
double chance(const nlohmann::ordered_json& line) { return line.is_object() ? line.value("human", 0.0) : 0.0; }

const char* mode(bool hold) { return hold ? "hold" : "tap"; }

// FNV-1a, 64 bits.
void mix(uint64_t& hash, const std::string& bytes) {
  // The bytes are read as unsigned so that values above 127 are not sign-extended into the upper
  // bits. The hash is updated in place, so successive calls continue one running hash and their
  // order counts.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
}

std::string fileBytes(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Taken right after opening, so it tells an unreadable file from an empty one; both return an
  // empty string.
  ok = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How a recorded line ended, as its report says it.
std::string ending(const std::string& outcome, int stars, double time) {
  // The text is also what checkRecorded compares, so two endings are equal when outcome, stars and
  // time to the millisecond are: 42.3181 and 42.3184 both read 42.318.
  char text[96];
  std::snprintf(text, sizeof text, "%s with %d star%s at %.3f s", outcome.c_str(), stars, stars == 1 ? "" : "s", time);
  return text;
}

// The recorded lines into the rows, each played for real in a worker: a row whose content changed
// since its lines were recorded, or whose line ends otherwise than recorded, fails. The rows' reports
// then say how the lines ended played now. False when the file cannot be read.
bool checkRecorded(const HumanCampaign::Options& options, float spread, std::vector<Row>& rows,
                   const std::vector<size_t>& order, std::vector<std::string>& failed) {
  const std::string refresh = HumanCampaign::recordCommand(options);
  nlohmann::ordered_json file;
  {
    std::ifstream in(options.linesFile);
    file = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!in || file.is_discarded() || !file.is_object() || !file.contains("rows") || !file["rows"].is_array()) {
      std::fprintf(stderr, "kestrava-autoplay: cannot read the recorded lines %s; record them: %s\n",
                   options.linesFile.c_str(), refresh.c_str());
      return false;
    }
  }
  // The chances were measured for a person of the targets' spread.
  if (std::fabs(file.value("spread", 0.0) - spread) > 1e-6) {
    char text[160];
    std::snprintf(text, sizeof text, "the lines were recorded for a spread of %g s, the targets ask for %g s; record them anew: ",
                  file.value("spread", 0.0), static_cast<double>(spread));
    failed.push_back(text + refresh);
    // Returning true with every row stale lets run go on to print its table and this one failure,
    // instead of stopping or adding a complaint for each row.
    for (Row& r : rows) r.stale = true;
    return true;
  }
  // Keyed by level and hold, so the order in the file does not matter; of two entries for the same
  // pair the later one replaces the earlier.
  std::map<std::pair<int, bool>, nlohmann::ordered_json> recorded;
  for (const auto& j : file["rows"])
    if (j.is_object()) recorded[{j.value("level", 0), j.value("mode", "") == "hold"}] = j;
  // Indexed like rows, not like order, so the worker and the loop over the answers both look it up
  // through order[k].
  std::vector<bool> playable(rows.size(), false);
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const std::string name = "L_" + std::to_string(r.level) + " (" + mode(r.hold) + ")";
    auto it = recorded.find({r.level, r.hold});
    if (it == recorded.end()) {
      failed.push_back(name + ": no recorded lines; record them: " + refresh);
      r.safeError = r.starsError = "not recorded";
      r.stale = true;
      continue;
    }
    // Compared before anything is played, because chances measured on other content would say
    // nothing about the level as it is now.
    if (it->second.value("content", "") != HumanCampaign::fingerprint(options.contentRoot, r.level)) {
      failed.push_back(name + ": the level's scene or a prefab changed since its lines were recorded; record them anew: " +
                       refresh);
      r.safeError = r.starsError = "recorded on other content";
      r.stale = true;
      continue;
    }
    const nlohmann::ordered_json& j = it->second;
    // A line recorded as null stays missing in the row, and its recorded error text explains it
    // later.
    if (j.contains("safe") && j["safe"].is_object()) r.safe = j["safe"];
    if (j.contains("stars") && j["stars"].is_object()) r.stars = j["stars"];
    r.safeError = j.value("safeError", "");
    r.starsError = j.value("starsError", "");
    playable[i] = true;
  }
  const std::vector<std::string> answers = AutoplayBatch::runAll(
      order.size(),
      [&](size_t k) {
        const Row& r = rows[order[k]];
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        // Rows that failed above still take a place in order, so they answer with an empty object,
        // which the loop over the answers skips.
        if (!playable[order[k]]) return out.dump();
        std::string folder = (std::filesystem::temp_directory_path() / "kestrava-lines-XXXXXX").string();
        // The same empty object for a playable row means that no line was played, and each line it
        // has is then reported as such.
        if (!::mkdtemp(folder.data())) return out.dump();
        HumanLines::Options o;
        o.autoplay.contentRoot = options.contentRoot;
        o.autoplay.scene = scene(r.level);
        o.autoplay.holdToFire = r.hold;
        HumanLines lines(o);
        for (const auto* line : {&r.safe, &r.stars}) {
          if (!line->is_object()) continue;
          const std::string plan = line->value("plan", "");
          // Each plan gets its own path under the temporary folder, so the second line does not
          // run in the first one's.
          const AutoplayResult played = lines.playLine(lineFrom(*line, r.hold).presses, folder + "/" + plan);
          out[plan] = {{"outcome", played.error.empty() ? played.outcome : "error: " + played.error},
                       {"time", std::round(static_cast<double>(played.time) * 1000) / 1000},
                       {"stars", played.stars}};
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return out.dump();
      },
      std::max(1, options.jobs));
  for (size_t k = 0; k < order.size(); ++k) {
    // The row is changed here and not in the worker, whose only way back is its answer string.
    Row& r = rows[order[k]];
    if (!playable[order[k]]) continue;
    const std::string name = "L_" + std::to_string(r.level) + " (" + mode(r.hold) + ")";
    const nlohmann::ordered_json played = nlohmann::ordered_json::parse(answers[k], nullptr, false);
    for (auto* line : {&r.safe, &r.stars}) {
      if (!line->is_object()) continue;
      const std::string plan = line->value("plan", "");
      // Covers a worker without a usable answer as well as a plan missing from it. The outcome
      // "unplayed" set below also keeps run from counting the line as won.
      if (played.is_discarded() || !played.contains(plan)) {
        failed.push_back(name + ": the recorded " + plan + " line could not be played");
        (*line)["outcome"] = "unplayed";
        continue;
      }
      const nlohmann::ordered_json& now = played[plan];
      // After the comparison the row takes over how the line ended now, while "human" keeps the
      // recorded chance, which playing the line once does not measure again.
      const std::string was = ending(line->value("outcome", ""), line->value("stars", 0), line->value("time", 0.0)),
                        is = ending(now.value("outcome", ""), now.value("stars", 0), now.value("time", 0.0));
      if (was != is)
        failed.push_back(name + ": the recorded " + plan + " line played for real is " + is + ", recorded " + was +
                         "; record the lines anew: " + refresh);
      (*line)["outcome"] = now["outcome"];
      (*line)["time"] = now["time"];
      (*line)["stars"] = now["stars"];
    }
  }
  return true;
}

}  // namespace

HumanCampaign::HumanCampaign(Options options) : options_(std::move(options)) {}

// Interpolates linearly between [level, chance] points, which have to be in ascending order of
// level. With [4, 0.9] and [10, 0.6], level 6 gives 0.9 - 0.3 * 2 / 6 = 0.8. Levels before the
// first point or after the last take that point's chance, and an empty or missing curve gives 0.
double HumanCampaign::curveAt(const nlohmann::json& curve, int level) {
  if (!curve.is_array() || curve.empty()) return 0;
  double lastLevel = curve.front().at(0).get<double>(), lastChance = curve.front().at(1).get<double>();
  if (level <= lastLevel) return lastChance;
  for (const auto& point : curve) {
    const double l = point.at(0).get<double>(), c = point.at(1).get<double>();
    // The loop gets here only while level is above lastLevel, so the first point at or past level
    // closes the segment it lies in.
    if (level <= l) return l > lastLevel ? lastChance + (c - lastChance) * (level - lastLevel) / (l - lastLevel) : c;
    lastLevel = l;
    lastChance = c;
  }
  return lastChance;
}

std::string HumanCampaign::fingerprint(const std::string& contentRoot, int level) {
  namespace fs = std::filesystem;
  bool ok = true;
  const std::string sceneBytes = fileBytes(fs::path(contentRoot) / (scene(level) + ".json"), ok);
  // An unreadable scene gives an empty fingerprint instead of a hash of nothing.
  if (!ok) return {};
  // Every prefab, by its path in the content and its bytes: tanks, traffic, shells and effects.
  static const std::pair<std::string, uint64_t> prefabs = [&contentRoot] {
    // Runs once per process, on the first call, because reading every prefab again for each row
    // would be wasted work. Prefabs edited after that do not show until the next run.
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code form does not throw; a missing prefabs folder simply yields no files.
    for (fs::recursive_directory_iterator it(fs::path(contentRoot) / "prefabs", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no fixed order, and the hash depends on order, so without sorting
    // the same content could give different fingerprints.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    for (const fs::path& f : files) {
      bool read = true;
      // The path is relative and uses forward slashes, so moving the whole content folder keeps
      // the fingerprint while renaming a prefab changes it.
      mix(hash, fs::relative(f, contentRoot).generic_string());
      mix(hash, fileBytes(f, read));
    }
    return std::pair{contentRoot, hash};
  }();
  uint64_t hash = prefabs.first == contentRoot ? prefabs.second : 0;
  mix(hash, sceneBytes);
  // Sixteen hex digits and the terminator; the zero padding keeps the length fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string HumanCampaign::recordCommand(const Options& options) {
  std::string command = "build/kestrava-autoplay --all --plans --record";
  // Names the file only when it is not the default, so that the command shown in a failure
  // rewrites the file that was read.
  if (options.linesFile != kLinesFile) command += " --lines " + options.linesFile;
  return command;
}

int HumanCampaign::run() {
  const auto started = std::chrono::steady_clock::now();
  nlohmann::json targets;
  {
    std::ifstream in(options_.targetsFile);
    targets = nlohmann::json::parse(in, nullptr, false);
    if (!in || targets.is_discarded() || !targets.is_object()) {
      std::fprintf(stderr, "kestrava-autoplay: cannot read the chances file %s\n", options_.targetsFile.c_str());
      return 1;
    }
  }
  // Used both for planning and for the jittered replays, so estimate and measurement assume the
  // same person.
  const float spread = targets.value("spread", HumanLines::kSpread);
  std::vector<Row> rows;
  for (const auto& entry : LEVELS::getLevelsData())
    for (bool hold : {false, true}) {
      Row r;
      r.level = std::stoi(entry->levelID.substr(1));
      r.hold = hold;
      rows.push_back(r);
    }
  std::vector<int> levels;
  for (const Row& r : rows) levels.push_back(r.level);
  const std::vector<size_t> order = AutoplayBatch::longestLevelsFirst(levels);
  std::vector<std::string> failed;
  const std::string refresh = recordCommand(options_);
  // Only a plain check relies on the recorded file. Asking for search or record plans every line
  // anew, even together with check.
  if (options_.check && !options_.search && !options_.record) {
    if (!checkRecorded(options_, spread, rows, order, failed)) return 1;
  } else {
  const std::vector<std::string> answers = AutoplayBatch::runAll(
      order.size(),
      [&](size_t k) {
        const Row& r = rows[order[k]];
        HumanLines::Options o;
        o.autoplay.contentRoot = options_.contentRoot;
        o.autoplay.scene = scene(r.level);
        o.autoplay.holdToFire = r.hold;
        o.spread = spread;
        nlohmann::ordered_json out;
        for (const HumanLines::Line& line : HumanLines(o).plan()) {
          // The names become the keys read back below, so they have to come out as "safe" and
          // "stars", with "safeError" and "starsError" for a plan that failed.
          const char* name = HumanLines::kindName(line.kind);
          if (line.result.error.empty()) out[name] = HumanReport::toJson(line, r.hold);
          else out[std::string(name) + "Error"] = line.result.error;
        }
        return out.dump();
      },
      std::max(1, options_.jobs));
  for (size_t k = 0; k < order.size(); ++k) {
    Row& r = rows[order[k]];
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(answers[k], nullptr, false);
    // The parse does not throw, so one lost answer costs its own row both lines and leaves the
    // others alone.
    if (j.is_discarded() || !j.is_object()) {
      r.safeError = r.starsError = "the worker ended without a result";
      continue;
    }
    if (j.contains("safe")) r.safe = j["safe"];
    if (j.contains("stars")) r.stars = j["stars"];
    r.safeError = j.value("safeError", "");
    r.starsError = j.value("starsError", "");
  }
  }
  // Comes before any comparison with the targets, so lines that miss them are recorded too, and
  // the next check reports them.
  if (options_.record) {
    nlohmann::ordered_json out;
    out["about"] = std::string("The lines a person can play, as kestrava-autoplay --all --plans found them, with the "
                               "fingerprint of the content (the scene and every prefab) they were found on. "
                               "kestrava-autoplay --all --check-human plays them for real and holds their chances "
                               "against human_targets.json. Written by: ") + refresh;
    // Turns the float's long decimal expansion into a short number; checkRecorded allows for the
    // rounding.
    out["spread"] = std::round(spread * 1e6) / 1e6;
    out["rows"] = nlohmann::ordered_json::array();
    for (const Row& r : rows) {
      nlohmann::ordered_json j;
      j["level"] = r.level;
      j["mode"] = mode(r.hold);
      j["content"] = fingerprint(options_.contentRoot, r.level);
      // Writes an explicit null for a missing line, so each row in the file has both keys.
      j["safe"] = r.safe.is_object() ? r.safe : nlohmann::ordered_json(nullptr);
      j["stars"] = r.stars.is_object() ? r.stars : nlohmann::ordered_json(nullptr);
      if (!r.safeError.empty()) j["safeError"] = r.safeError;
      if (!r.starsError.empty()) j["starsError"] = r.starsError;
      out["rows"].push_back(j);
    }
    // Written beside the real file and renamed over it at the end, so a write that fails midway
    // leaves the earlier recorded lines as they were.
    std::ofstream file(options_.linesFile + ".tmp");
    file << out.dump(1) << '\n';
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename and
    // not after it.
    file.close();
    std::error_code ec;
    if (file) std::filesystem::rename(options_.linesFile + ".tmp", options_.linesFile, ec);
    if (!file || ec) {
      std::fprintf(stderr, "kestrava-autoplay: cannot write the lines into %s\n", options_.linesFile.c_str());
      return 1;
    }
  }

  // The jittered replays of the file's lines.
  struct Jitter {
    int level;
    bool hold;
    std::string plan;
    // Negative means not measured; a real share lies between 0 and 1.
    double estimate = -1, landed = -1;
  };
  std::vector<Jitter> jitters;
  const nlohmann::json jitterTargets = targets.value("jitter", nlohmann::json::object());
  const int attempts = jitterTargets.value("attempts", 100);
  if (options_.check)
    for (const auto& entry : jitterTargets.value("lines", nlohmann::json::array())) {
      Jitter jt{entry.value("level", 0), entry.value("mode", "tap") == "hold", entry.value("plan", "safe")};
      for (const Row& r : rows)
        if (r.level == jt.level && r.hold == jt.hold) {
          const nlohmann::ordered_json& line = jt.plan == "stars" ? r.stars : r.safe;
          // Without a line there is nothing to replay. The entry is still added with landed at -1,
          // so a check reports it instead of dropping it silently, as it does for a level that is
          // not in the table.
          if (!line.is_object()) break;
          jt.estimate = chance(line);
          JitterReplay::Options o;
          o.gameExecutable = options_.gameExecutable;
          o.contentRoot = options_.contentRoot;
          o.scene = scene(jt.level);
          o.holdToFire = jt.hold;
          o.attempts = attempts;
          o.spread = spread;
          o.jobs = options_.jobs;
          jt.landed = JitterReplay::landed(o, lineFrom(line, jt.hold));
        }
      jitters.push_back(jt);
    }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The failures against the file.
  const double safeAtLeast = targets.value("safeAtLeast", 0.9), band = targets.value("starsBand", 0.15),
               holdWithin = targets.value("holdWithinTap", 0.15), agreement = jitterTargets.value("agreement", 0.1);
  const nlohmann::json curve = targets.value("starsCurve", nlohmann::json::array());
  char text[256];
  for (const Row& r : rows) {
    // The reason a row is stale is already among the failures; judging it here would only add
    // misleading messages about missing lines.
    if (r.stale) continue;
    const std::string name = "L_" + std::to_string(r.level) + (r.hold ? " (hold)" : " (tap)");
    // The tests for a line form a chain, so it reports the first reason that applies: missing,
    // then not won, then too low a chance.
    if (!r.safe.is_object()) {
      failed.push_back(name + ": no safe line: " + r.safeError);
    } else if (r.safe.value("outcome", "") != "won") {
      failed.push_back(name + ": the safe line played for real is " + r.safe.value("outcome", "") + ", not won");
    } else if (chance(r.safe) < safeAtLeast) {
      std::snprintf(text, sizeof text, ": the safe line wins for a person %.1f %% of the time, under %.0f %%",
                    chance(r.safe) * 100, safeAtLeast * 100);
      failed.push_back(name + text);
    }
    // The three-star chance may miss the curve in either direction, as too easy is a failure too.
    // With an aim of 0.60 and a band of 0.15, chances from 0.45 to 0.75 pass.
    const double aim = curveAt(curve, r.level);
    if (!r.stars.is_object()) {
      failed.push_back(name + ": no three-star line: " + r.starsError);
    } else if (r.stars.value("outcome", "") != "won" || r.stars.value("stars", 0) != 3) {
      failed.push_back(name + ": the three-star line played for real is " + r.stars.value("outcome", "") + " with " +
                       std::to_string(r.stars.value("stars", 0)) + " stars");
    } else if (std::fabs(chance(r.stars) - aim) > band) {
      std::snprintf(text, sizeof text, ": the three-star line's chance %.1f %% is more than %.0f points off the curve's %.1f %%",
                    chance(r.stars) * 100, band * 100, aim * 100);
      failed.push_back(name + text);
    }
    // Done from the hold row only, so each level's pair is compared once. A row without a
    // three-star line enters as chance 0, and a stale tap row is left out.
    if (r.hold)
      for (const Row& t : rows)
        if (t.level == r.level && !t.hold && !t.stale && std::fabs(chance(r.stars) - chance(t.stars)) > holdWithin) {
          std::snprintf(text, sizeof text, ": holding, the three-star chance %.1f %% is more than %.0f points from tapping's %.1f %%",
                        chance(r.stars) * 100, holdWithin * 100, chance(t.stars) * 100);
          failed.push_back("L_" + std::to_string(r.level) + text);
        }
  }
  for (const Jitter& jt : jitters) {
    const std::string name = "L_" + std::to_string(jt.level) + (jt.hold ? " (hold) " : " (tap) ") + jt.plan + " line";
    // Tested first because -1 would otherwise be compared as if it were a share. With an agreement
    // of 0.1, 80 of 100 landed against an estimate of 0.92 differ by 0.12 and fail.
    if (jt.landed < 0) {
      failed.push_back(name + ": no jittered replay could be played");
    } else if (std::fabs(jt.landed - jt.estimate) > agreement) {
      std::snprintf(text, sizeof text, ": %.1f %% of %d jittered replays landed, the estimate is %.1f %%",
                    jt.landed * 100, attempts, jt.estimate * 100);
      failed.push_back(name + text);
    }
  }

  if (options_.json) {
    nlohmann::ordered_json out;
    out["spread"] = spread;
    out["rows"] = nlohmann::ordered_json::array();
    for (const Row& r : rows) {
      nlohmann::ordered_json j;
      j["level"] = r.level;
      j["mode"] = r.hold ? "hold" : "tap";
      j["curve"] = std::round(curveAt(curve, r.level) * 1000) / 1000;
      j["safe"] = r.safe.is_object() ? r.safe : nlohmann::ordered_json(nullptr);
      j["stars"] = r.stars.is_object() ? r.stars : nlohmann::ordered_json(nullptr);
      if (!r.safeError.empty()) j["safeError"] = r.safeError;
      if (!r.starsError.empty()) j["starsError"] = r.starsError;
      out["rows"].push_back(j);
    }
    if (options_.check) {
      out["jitter"] = nlohmann::ordered_json::array();
      for (const Jitter& jt : jitters)
        out["jitter"].push_back({{"level", jt.level}, {"mode", jt.hold ? "hold" : "tap"}, {"plan", jt.plan},
                                 {"estimate", jt.estimate}, {"landed", jt.landed}, {"attempts", attempts}});
    }
    out["seconds"] = std::round(seconds * 10) / 10;
    std::cout << out.dump(1) << '\n';
  } else {
    // Left of the bar stands the safe line, right of it the three-star line. The last column is
    // the chance minus the curve in points: 55 % against 60 % prints -5.0.
    std::printf("%-6s %-5s %7s %8s %7s %7s | %7s %8s %7s %7s %7s\n", "level", "mode", "safe", "narrow", "time", "stars",
                "3-star", "narrow", "slack", "curve", "off");
    for (const Row& r : rows) {
      const double aim = curveAt(curve, r.level);
      std::printf("L_%-4d %-5s ", r.level, r.hold ? "hold" : "tap");
      if (r.safe.is_object())
        std::printf("%6.1f%% %7.3fs %6.2fs %7d | ", chance(r.safe) * 100, r.safe.value("narrowestMargin", 0.0),
                    r.safe.value("time", 0.0), r.safe.value("stars", 0));
      else
        std::printf("%7s %8s %7s %7s | ", "-", "-", "-", "-");
      if (r.stars.is_object())
        std::printf("%6.1f%% %7.3fs %6.2fs %6.1f%% %+6.1f\n", chance(r.stars) * 100, r.stars.value("narrowestMargin", 0.0),
                    r.stars.value("slack", 0.0), aim * 100, (chance(r.stars) - aim) * 100);
      else
        std::printf("%7s %8s %7s %6.1f%% %7s\n", "-", "-", "-", aim * 100, "-");
    }
    for (const Jitter& jt : jitters)
      std::printf("jittered replays, L_%d %s %s line: %.1f %% of %d landed, estimate %.1f %%\n", jt.level,
                  jt.hold ? "hold" : "tap", jt.plan.c_str(), jt.landed * 100, attempts, jt.estimate * 100);
    std::printf("%zu levels and modes in %.1f s with %d jobs\n", rows.size(), seconds, options_.jobs);
  }
  // The table goes out first, so the failures read after it rather than inside one of its lines.
  std::fflush(stdout);
  if (options_.check)
    for (const std::string& f : failed) std::fprintf(stderr, "kestrava-autoplay: %s\n", f.c_str());
  // Without check the comparisons are still made, but they are neither printed nor allowed to fail
  // the run.
  return options_.check && !failed.empty() ? 1 : 0;
}
