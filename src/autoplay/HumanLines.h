#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/LevelAutoplay.h"
#include "engine/input/InputScript.h"

// The lines a person can play, found in the autoplayer's look-ahead table and played for real.
//
// A person's taps are off by about `spread` seconds (normal spread), and in hold-to-fire mode a
// person holds: a run of shells is one press, whose start and release are the moments to time.
// From the look-ahead table (which frame of a shell leads where) it builds winning lines and moves
// each press to the middle of the span of moments that give the line the same result, and measures:
//  - per press, how much earlier and later its start (and in hold mode its release) may come with
//    the line still won (for the stars line: still won within the three-star target), the others
//    staying where they are;
//  - `human`: the share of `samples` attempts, every press of every attempt off by its own normal
//    error, that the table says end the same way (shots interact: a late hit on an escort lets the
//    next shell meet the escort instead of the boss, and the table sees that). For a line played,
//    the table is that of its own run; an attempt whose shells destroy enemies at other moments
//    nudges the traffic otherwise, which no table sees, so on long lines through dense traffic the
//    figure can run above the share of jittered replays that land;
//  - `humanProduct`: the product over presses of the chance that each lands in its own margins.
// A start and a release are off by errors of their own. Two lines: `safe`, the winning line with
// the best chance (stars as they come), and `stars`, the three-star line with the best chance. Each
// is played for real. The table assumes the traffic moves as in a run without shots, but each enemy
// destroyed takes its body out of the physics world, which nudges the traffic's bodies: a long line
// can meet a vehicle late in the real run. So a line played is judged again against the table of
// its own run (FreeProbes: probes without bodies fly beside the line's shells); one that did not
// land is mended there (the rest of it built anew from where it first goes wrong, a few rounds),
// and a line that lands gets its margins and chances from its own run's table. Candidates are
// played best first until no later one could beat the best landed line.
class HumanLines {
 public:
  static constexpr float kSpread = 0.06f;  // seconds: a careful person's timing error
  // Held fire in the game: a shell every this many frames while the fire area is held.
  static constexpr int kHeldFireFrames = 9;

  enum class Kind { safe, stars };

  struct Press {
    float start = 0;     // game time of the tap, or of the press's start
    float release = 0;   // hold to fire: game time of the release
    int shells = 1;      // shells it fires as planned
    float early = 0, late = 0;                // margins of the start, seconds
    float releaseEarly = 0, releaseLate = 0;  // margins of the release (hold to fire)
  };

  struct Line {
    Kind kind = Kind::safe;
    bool found = false;          // false: no such line in the table
    std::vector<Press> presses;
    std::vector<float> shells;   // game times of the frames that fire the line's shells
    float human = 0;
    float humanProduct = 0;
    float narrowestMargin = 0;   // the smallest margin of any start or release
    float plannedTime = 0;       // the level timer at the win, as the table foresees it
    AutoplayResult result;       // the line played for real
  };

  struct Options {
    LevelAutoplay::Options autoplay;
    float spread = kSpread;
    int samples = 2000;
    uint64_t seed = 1;
  };

  explicit HumanLines(Options options);

  // Looks ahead once, finds both lines and plays them. On an error (the scene cannot be played) the
  // lines' results carry it.
  std::vector<Line> plan();

  // Plays the presses for real in the data directory given (created if missing), as a replay of
  // the line would.
  AutoplayResult playLine(const std::vector<Press>& presses, const std::string& dataDirectory);

  static const char* kindName(Kind kind) { return kind == Kind::safe ? "safe" : "stars"; }

  // The frames (from 0, the first frame of a run) in which held fire shoots, for presses held over
  // [start, release) in game times given the frame start times; a tap (release <= start) holds for
  // one frame. Shells need the level to accept shots: `ready[f]`.
  static std::vector<int> heldFireFrames(const std::vector<Press>& presses, const std::vector<float>& frameTimes,
                                         const std::vector<bool>& ready);
  // The first frame that a scripted event at `time` happens in (-1 past the table).
  static int frameAt(const std::vector<float>& frameTimes, float time);
  // The chance that a normal error of the given spread falls within [-early, +late].
  static double landsWithin(double early, double late, double spread);

 private:
  struct Verdict {
    bool valid = false;  // every event inside the table
    bool won = false;
    bool lost = false;  // a shell meets a vehicle
    bool three = false;
    int winFrame = -1;
    float time = 0;
    std::vector<bool> shellHitEnemy;
  };

  std::vector<int> shellFrames(const std::vector<Press>& presses, bool& valid) const;
  Verdict judge(const std::vector<Press>& presses) const;
  bool same(const Verdict& v, Kind kind) const { return v.valid && v.won && (kind == Kind::safe || v.three); }
  // How a line is built: each press at the middle of the first span of useful moments at least
  // `wanted` frames wide within `horizon` frames, else of the best one there, a span's worth being
  // a press's chance of landing in it less `waitCost` for every frame waited for it; with
  // `weighRelease`, a held press's chance counts that of its release too.
  struct Variant {
    int wanted;
    int horizon;
    double waitCost;
    bool weighRelease;
  };
  std::vector<Press> build(float firstStart, const Variant& variant) const;
  // Grows a line that fires `shells` shells so far, press by press, until it wins.
  std::vector<Press> extend(std::vector<Press> line, int shells, const Variant& variant) const;
  // The margins of every press in the line, the others staying put.
  void measure(std::vector<Press>& presses, Kind kind) const;
  // Moves each start (and release) to the middle of its margins, a few rounds.
  void centre(std::vector<Press>& presses, Kind kind) const;
  double sampled(const std::vector<Press>& presses, Kind kind, int samples) const;
  double product(const std::vector<Press>& presses) const;
  float releaseFor(int lastShellFrame) const;
  engine::InputScript script(const std::vector<Press>& presses, float& until) const;
  // The look-ahead table, kept aside while another is looked ahead.
  struct Table {
    std::vector<float> frameTimes;
    std::vector<bool> readyBefore;
    std::vector<LevelAutoplay::Forecast> forecasts;
  };
  Table table() const;
  void restore(const Table& table);
  static bool lands(const AutoplayResult& result, Kind kind);
  Line finish(Kind kind, const std::vector<Press>& presses, double humanProduct, const AutoplayResult& result) const;
  bool mend(std::vector<Press>& presses, Kind kind, AutoplayResult& result, const std::string& dir,
            const Table& withoutShots);
  bool foreseeInRun(const std::vector<Press>& presses, const std::string& dataDirectory, const Table& withoutShots,
                    int& ended);

  Options options_;
  LevelAutoplay autoplay_;
  int threeStarTarget_ = 0;
};
