#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

// What one autoplayed attempt came to.
struct AutoplayResult {
  std::string outcome = "unfinished";  // "won", "lost" or "unfinished"
  float time = 0;                      // the level timer at the end, seconds
  int stars = 0;                       // the level's stars after the run
  int threeStarTarget = 0;
  int twoStarTarget = 0;
  std::vector<float> shots;            // game times (seconds since the scene started) at which taps began
  uint64_t seed = 0;                   // the random numbers' seed of the run (particles draw them)
  std::string error;                   // set when the scene could not be played at all
};

// Plays a level headless as a good player would, as fast as the machine allows.
//
// First it looks ahead: a run of the level with no shots in which a probe leaves the barrel in every
// frame, sweeping the path a shell fired in that frame would take and noting in which frame it would
// meet each tank and the first vehicle (traffic moves the same whether or not anyone fires, as long as
// nobody hits it; a shell that meets a vehicle is lost, so its probe stops there). From that table it
// plans taps: the first tap may wait for a good moment (the timer only starts with it), every later
// tap comes at the first moment at which its shell reaches a live enemy before any vehicle, with a
// frame to spare either side, at most one tap per `framesBetweenTaps` frames. The plans grow with the
// table while the look-ahead runs, and the look-ahead ends as soon as the `planAttempts` quickest
// wins are settled: no plan still growing could win sooner. Then it plays the plan for real, in a
// fresh data directory, exactly as
// `kestrava --headless --scene PATH --taps T1,T2,...` would, and reports what happened; should a plan
// not win after all, the next best is played.
//
// Hold-to-fire mode is the mode of saves created under rules version 1, so for it each run's data
// directory first gets such a save. Every directory it uses lies under `workDirectory`, which it
// removes when it made it; the player's own save is never touched.
class LevelAutoplay {
 public:
  struct Options {
    std::string contentRoot;
    std::string scene;
    bool holdToFire = false;
    std::string workDirectory;      // empty: a fresh folder under the system's temporary directory
    float firstShotWindow = 5;      // seconds after the scene's start within which the first tap falls
    float planLength = 0;           // seconds from the first tap within which the level must be won;
                                    // 0: the level's three-star target and a second for the last flight
    int framesBetweenTaps = 10;     // 1/6 s: a quick player's tapping, and more than the held-fire interval
    int planAttempts = 4;           // plans played before giving up
    bool settleEarly = true;        // end the look-ahead once the quickest wins are settled; false:
                                    // look ahead over the whole window (the same plans, more slowly)
    float planLengthFactor = 1;     // with planLength 0: the three-star target times this, and a second
  };

  explicit LevelAutoplay(Options options);
  AutoplayResult play();
  // Blind fire: a tap every `interval` seconds from the first moment the level accepts shots, for as
  // long as the hold-to-fire target and the flight of the last shell; reports what came of it.
  AutoplayResult playBlind(float interval);
  // The cadence blind fire is played at: a tap every 0.3 s when tapping, and every 0.15 s, the
  // held-fire rate, when holding.
  static float blindFireInterval(bool holdToFire) { return holdToFire ? 0.15f : 0.3f; }

  // Readies a data directory for a run: created if missing; for hold to fire it gets a first-run
  // save made under rules version 1. False with `error` set when that fails.
  static bool prepareDataDirectory(const std::string& contentRoot, const std::string& directory, bool holdToFire,
                                   std::string& error);
  // The game time as printed for a replay: four decimals, well inside the replay's tolerance.
  static std::string formatShotTime(float seconds);

 private:
  // The lines a person can play are planned in the same look-ahead table.
  friend class HumanLines;

  // One probe's record: the frames (runtime frame counts) in which a shell fired in that frame would
  // first meet the traffic and each enemy; -1 for never.
  struct Forecast {
    int vehicleFrame = -1;
    std::vector<int> enemyFrame;
  };
  struct Outcome {
    bool won = false;
    bool lost = false;
    int frame = -1;                   // the frame that decided it
    std::vector<bool> shellHitEnemy;  // per shell of the plan
  };
  struct Plan {
    std::vector<int> frames;  // look-ahead frame indices of the taps
    int winFrame = -1;
  };
  // The plan whose first tap falls in frame `first`, grown tap by tap as the forecasts it needs
  // become final.
  struct Planner {
    enum class State { growing, won, failed };
    State state = State::growing;
    int first = 0;
    int next = -1;       // the next frame a tap is tried in; -1 while the first tap is untried
    int lastFrame = 0;   // taps come before this frame
    bool winning = false;  // the taps so far win
    Plan plan;
  };

  bool lookAhead(std::string& error);
  Outcome simulate(const std::vector<int>& frames) const;
  bool shotWorks(std::vector<int>& frames, int candidate) const;
  // Grows the plan over the frames whose forecasts are final: those before `known`.
  void grow(Planner& planner, int known) const;
  // Whether the `planAttempts` quickest wins are known: no growing plan could still beat them.
  bool plansSettled() const;
  std::vector<Plan> rankPlans() const;
  AutoplayResult playPlan(const Plan& plan, const std::string& dataDirectory);
  AutoplayResult playTaps(const std::vector<float>& taps, const std::string& dataDirectory);
  bool makeWorkDirectory(AutoplayResult& result);
  void removeWorkDirectory();

  Options options_;
  std::string workDirectory_;
  bool ownWorkDirectory_ = false;
  // Look-ahead table, one entry per frame index.
  std::vector<float> frameTimes_;  // game time at the start of the frame
  std::vector<bool> readyBefore_;  // shots are accepted in that frame
  std::vector<Forecast> forecasts_;
  std::vector<Planner> planners_;  // one per first frame
  std::vector<float> enemyHitpoints_;
  int bossIndex_ = -1;
  int threeStarTarget_ = 0;        // seconds, of the mode played
  int frameBase_ = 0;              // runtime frame count of frame index 0
  float retireZ_ = 0;              // probes retire past this
  engine::Vec3 probeOffset_;       // a probe's start from the point a shell is spawned at
  int plannableFrames_ = 0;
};
