#include "autoplay/HumanLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "autoplay/FreeProbes.h"
#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"

namespace {

// A scripted event happens in the first frame starting at or after its time, within this.
constexpr float kEventTolerance = 1e-4f;
// Margins are looked for this many frames either side: beyond it a person's error hardly reaches.
constexpr int kMarginFrames = 36;
// The quickest a person taps or presses again after the last tap or release.
constexpr int kPressGapFrames = 10;
// The most shells one planned press fires.
constexpr int kShellsPerPress = 8;
// The longest run of shells a line may take.
constexpr int kMostShells = 60;
constexpr float kFrame = HeadlessSession::kFrameSeconds;
// A line's own run is probed this many frames past its last press or release: a press moved by a
// person's error, and the shells of a held press, still fire in them.
constexpr int kProbedPast = 150;
// A person's first press comes once the level is on screen and settled.
constexpr float kFirstPressFrom = 1.0f;

}  // namespace

HumanLines::HumanLines(Options options) : options_(std::move(options)), autoplay_(options_.autoplay) {}

double HumanLines::landsWithin(double early, double late, double spread) {
  auto cdf = [spread](double x) { return 0.5 * std::erfc(-x / (spread * std::sqrt(2.0))); };
  return std::max(0.0, cdf(late) - cdf(-early));
}

int HumanLines::frameAt(const std::vector<float>& frameTimes, float time) {
  auto it = std::lower_bound(frameTimes.begin(), frameTimes.end(), time - kEventTolerance);
  return it == frameTimes.end() ? -1 : static_cast<int>(it - frameTimes.begin());
}

// The fire area counts as held from the frame the touch begins in through the frame it ends in
// (a tap ends in the frame after it began). Each frame the level driver adds the frame's time to
// its fire timer and, while held, fires once the timer has reached the held-fire interval, then
// starts the timer again, also when the level did not accept the shot.
std::vector<int> HumanLines::heldFireFrames(const std::vector<Press>& presses, const std::vector<float>& frameTimes,
                                            const std::vector<bool>& ready) {
  struct Event {
    float time;
    bool down;
  };
  std::vector<Event> events;
  for (const Press& p : presses)
    if (p.release > p.start) {
      events.push_back({p.start, true});
      events.push_back({p.release, false});
    }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  const int frames = static_cast<int>(frameTimes.size());
  // Walk the events: a down while held moves the touch, an up ends it; a tap's own end comes a frame
  // after its start. Only the order of the frames matters, so each event is put at its frame.
  int downFrame = -1;
  std::vector<std::pair<int, int>> spans;
  for (size_t i = 0; i < events.size(); ++i) {
    const int f = frameAt(frameTimes, events[i].time);
    const int at = f < 0 ? frames : f;
    if (events[i].down) {
      if (downFrame < 0) downFrame = at;
    } else if (downFrame >= 0) {
      spans.push_back({downFrame, std::max(at, downFrame + 1)});
      downFrame = -1;
    }
  }
  for (const Press& p : presses)
    if (!(p.release > p.start)) {
      const int f = frameAt(frameTimes, p.start);
      const int at = f < 0 ? frames : f;
      spans.push_back({at, at + 1});
    }
  if (downFrame >= 0) spans.push_back({downFrame, frames});
  std::sort(spans.begin(), spans.end());
  // The timer reaches the interval `kHeldFireFrames` frames after it was last started; it starts
  // full, as the level's set-up leaves it.
  std::vector<int> out;
  int started = -kHeldFireFrames;
  int heldTo = -1;  // frames up to here are done
  for (auto [from, to] : spans) {
    from = std::max({from, heldTo + 1, 0});
    to = std::min(to, frames - 1);
    for (int f = std::max(from, started + kHeldFireFrames); f <= to; f += kHeldFireFrames) {
      if (ready[static_cast<size_t>(f)]) out.push_back(f);
      started = f;
    }
    heldTo = std::max(heldTo, to);
  }
  return out;
}

std::vector<int> HumanLines::shellFrames(const std::vector<Press>& presses, bool& valid) const {
  const auto& times = autoplay_.frameTimes_;
  valid = true;
  for (const Press& p : presses) {
    if (frameAt(times, p.start) < 0) valid = false;
    if (options_.autoplay.holdToFire && p.release > p.start && frameAt(times, p.release) < 0) valid = false;
  }
  if (options_.autoplay.holdToFire) return heldFireFrames(presses, times, autoplay_.readyBefore_);
  std::vector<int> frames;
  for (const Press& p : presses) {
    const int f = frameAt(times, p.start);
    if (f >= 0 && autoplay_.readyBefore_[static_cast<size_t>(f)]) frames.push_back(f);
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

HumanLines::Verdict HumanLines::judge(const std::vector<Press>& presses) const {
  Verdict v;
  const std::vector<int> frames = shellFrames(presses, v.valid);
  if (frames.empty()) return v;
  for (int f : frames)
    if (autoplay_.forecasts_[static_cast<size_t>(f)].enemyFrame.empty()) v.valid = false;
  if (!v.valid) return v;
  const LevelAutoplay::Outcome o = autoplay_.simulate(frames);
  v.shellHitEnemy = o.shellHitEnemy;
  v.won = o.won;
  v.lost = o.lost;
  if (o.won) {
    v.winFrame = o.frame;
    // The timer starts with the first shell and stops in the frame that decides the level.
    v.time = static_cast<float>(o.frame - autoplay_.frameBase_ - frames.front()) * kFrame;
    v.three = v.time + kFrame <= static_cast<float>(threeStarTarget_);
  }
  return v;
}

// The release of a press whose last shell is fired in `lastShellFrame`: in the middle of the
// moments whose up event still holds that frame but not the frame of the next shell.
float HumanLines::releaseFor(int lastShellFrame) const {
  const auto& times = autoplay_.frameTimes_;
  const int last = static_cast<int>(times.size()) - 1;
  const int held = std::clamp(lastShellFrame, 1, last), next = std::min(lastShellFrame + kHeldFireFrames, last);
  return 0.5f * (times[static_cast<size_t>(held - 1)] + times[static_cast<size_t>(std::max(held, next - 1))]);
}

std::vector<HumanLines::Press> HumanLines::build(float firstStart, const Variant& variant) const {
  const auto& times = autoplay_.frameTimes_;
  const bool hold = options_.autoplay.holdToFire;
  std::vector<Press> line;
  Press first;
  first.start = firstStart;
  int shells = 1;
  if (hold) {
    // The first press: as many shells as stay useful, at most a press's worth.
    const int f = frameAt(times, firstStart);
    if (f < 0) return {};
    int best = 1;
    for (int k = 1; k <= kShellsPerPress; ++k) {
      Press p = first;
      p.release = releaseFor(f + (k - 1) * kHeldFireFrames);
      const Verdict v = judge({p});
      if (!v.valid || static_cast<int>(v.shellHitEnemy.size()) != k ||
          !std::all_of(v.shellHitEnemy.begin(), v.shellHitEnemy.end(), [](bool b) { return b; }))
        break;
      best = k;
      if (v.won) break;
    }
    first.release = releaseFor(f + (best - 1) * kHeldFireFrames);
    first.shells = best;
    shells = best;
  }
  line.push_back(first);
  return extend(std::move(line), shells, variant);
}

std::vector<HumanLines::Press> HumanLines::extend(std::vector<Press> line, int shells, const Variant& variant) const {
  const int wanted = variant.wanted, horizon = variant.horizon;
  const auto& times = autoplay_.frameTimes_;
  const int frames = static_cast<int>(times.size());
  const bool hold = options_.autoplay.holdToFire;
  Verdict v = judge(line);
  while (v.valid && !v.won && shells < kMostShells) {
    const Press& last = line.back();
    const int lastFrame = frameAt(times, hold ? last.release : last.start);
    if (lastFrame < 0) break;
    const int from = lastFrame + kPressGapFrames;
    // Useful moments: the new shells all meet a live enemy before any vehicle. For each k (shells
    // of the press), spans of useful start frames; the press goes to the middle of the first wide
    // enough span, else of the widest one within the horizon.
    struct Span {
      int a = -1, b = -1, k = 1;
    };
    Span chosen;
    double chosenScore = -1e9;
    const int kMax = hold ? kShellsPerPress : 1;
    // For each start frame, the most shells a press starting there fires usefully (a press that
    // wins stops there: the shells it would fire while the last ones fly may meet the traffic).
    std::vector<int> depth;
    auto usefulShells = [&](int g) {
      int most = 0;
      for (int k = 1; k <= kMax; ++k) {
        std::vector<Press> trial = line;
        Press p;
        p.start = times[static_cast<size_t>(g)];
        p.shells = k;
        if (hold) p.release = releaseFor(g + (k - 1) * kHeldFireFrames);
        trial.push_back(p);
        const Verdict t = judge(trial);
        if (!t.valid) break;
        const size_t n = t.shellHitEnemy.size();
        bool useful = n >= static_cast<size_t>(shells + k);
        for (size_t i = n >= static_cast<size_t>(k) ? n - static_cast<size_t>(k) : 0; useful && i < n; ++i)
          useful = t.shellHitEnemy[i];
        if (!useful && !t.won) break;
        most = k;
        if (t.won) break;
      }
      return most;
    };
    // Past the horizon only while nothing useful has come.
    for (int g = from; g < frames; ++g) {
      if (g >= from + horizon && std::any_of(depth.begin(), depth.end(), [](int d) { return d > 0; }) && depth.back() == 0)
        break;
      depth.push_back(usefulShells(g));
    }
    for (int k = kMax; k >= 1; --k) {
      // Spans of starts whose press fires k useful shells, up to the first wide enough.
      Span run;
      for (size_t i = 0; i <= depth.size(); ++i) {
        const int g = from + static_cast<int>(i);
        if (i < depth.size() && depth[i] >= k) {
          if (run.a < 0) run = {g, g, k};
          run.b = g;
          continue;
        }
        if (run.a < 0) continue;
        const int width = run.b - run.a + 1;
        // Per shell, a wider span and more shells in one press are both better; a held press must
        // also be let go before the next shell, about half an interval either side.
        const double release =
            hold && variant.weighRelease ? landsWithin(1, 0.5 * kHeldFireFrames * kFrame, options_.spread) : 1.0;
        const double score = std::pow(landsWithin(width * 0.5 * kFrame, width * 0.5 * kFrame, options_.spread) * release,
                                      1.0 / k) +
                             (width >= wanted ? 1.0 : 0.0) - variant.waitCost * (run.a - from);
        if (score > chosenScore) {
          chosenScore = score;
          chosen = run;
        }
        if (width >= wanted) break;
        run = {};
      }
    }
    if (chosen.a < 0) return {};
    // In the middle of the span, or as far into a longer one as the wanted width asks: waiting
    // longer gives the press nothing that centring it later would not.
    Press p;
    const int at = std::min((chosen.a + chosen.b) / 2, chosen.a + std::max(0, (wanted - 1) / 2));
    p.start = times[static_cast<size_t>(at)];
    p.shells = chosen.k;
    if (hold) p.release = releaseFor(frameAt(times, p.start) + (chosen.k - 1) * kHeldFireFrames);
    line.push_back(p);
    shells += chosen.k;
    v = judge(line);
  }
  if (!v.valid || !v.won) return {};
  return line;
}

// For each start (and release), the span of frames around it in which it may happen, the rest of
// the line unchanged, and the line still end the same way.
void HumanLines::measure(std::vector<Press>& presses, Kind kind) const {
  const auto& times = autoplay_.frameTimes_;
  const int frames = static_cast<int>(times.size());
  const bool hold = options_.autoplay.holdToFire;
  auto margins = [&](size_t i, bool release, float& early, float& late) {
    float& at = release ? presses[i].release : presses[i].start;
    const float planned = at;
    const int c = frameAt(times, planned);
    early = late = 0;
    if (c < 0) return;
    int j = 1;
    for (; j <= kMarginFrames && c - j >= 0; ++j) {
      at = times[static_cast<size_t>(c - j)];
      if (!same(judge(presses), kind)) break;
    }
    early = c - j >= 0 ? planned - times[static_cast<size_t>(c - j)] : planned - times.front();
    for (j = 1; j <= kMarginFrames && c + j < frames; ++j) {
      at = times[static_cast<size_t>(c + j)];
      if (!same(judge(presses), kind)) break;
    }
    late = times[static_cast<size_t>(std::min(c + j - 1, frames - 1))] - planned;
    at = planned;
  };
  for (size_t i = 0; i < presses.size(); ++i) {
    margins(i, false, presses[i].early, presses[i].late);
    if (hold) margins(i, true, presses[i].releaseEarly, presses[i].releaseLate);
  }
}

void HumanLines::centre(std::vector<Press>& presses, Kind kind) const {
  const bool hold = options_.autoplay.holdToFire;
  for (int round = 0; round < 3; ++round) {
    bool moved = false;
    measure(presses, kind);
    for (Press& p : presses) {
      // One at a time: each move keeps the line's result, since it stays inside the margins.
      const float shift = 0.5f * (p.late - p.early);
      if (std::fabs(shift) >= kFrame) {
        // A press moves whole: its release with it.
        const Press before = p;
        p.start += shift;
        if (hold) p.release += shift;
        if (!same(judge(presses), kind)) p = before;
        else moved = true;
      }
    }
    if (hold) {
      measure(presses, kind);
      for (Press& p : presses) {
        const float shift = 0.5f * (p.releaseLate - p.releaseEarly);
        if (std::fabs(shift) >= kFrame) {
          const Press before = p;
          p.release += shift;
          if (p.release <= p.start + kFrame || !same(judge(presses), kind)) p = before;
          else moved = true;
        }
      }
    }
    if (!moved) break;
  }
  measure(presses, kind);
}

double HumanLines::product(const std::vector<Press>& presses) const {
  double chance = 1;
  for (const Press& p : presses) {
    chance *= landsWithin(p.early, p.late, options_.spread);
    if (options_.autoplay.holdToFire) chance *= landsWithin(p.releaseEarly, p.releaseLate, options_.spread);
  }
  return chance;
}

double HumanLines::sampled(const std::vector<Press>& presses, Kind kind, int samples) const {
  std::mt19937_64 random(options_.seed);
  std::normal_distribution<double> error(0.0, options_.spread);
  const bool hold = options_.autoplay.holdToFire;
  int landed = 0;
  std::vector<Press> attempt = presses;
  for (int s = 0; s < samples; ++s) {
    for (size_t i = 0; i < presses.size(); ++i) {
      attempt[i].start = presses[i].start + static_cast<float>(error(random));
      if (hold) {
        attempt[i].release = presses[i].release + static_cast<float>(error(random));
        // A release before its own press is a tap.
        if (attempt[i].release < attempt[i].start) attempt[i].release = attempt[i].start;
      }
    }
    if (same(judge(attempt), kind)) ++landed;
  }
  return samples > 0 ? static_cast<double>(landed) / samples : 0;
}

// The presses as the game's scripted input, at the times as printed for a replay; `until` is the
// last event's time.
engine::InputScript HumanLines::script(const std::vector<Press>& presses, float& until) const {
  const bool hold = options_.autoplay.holdToFire;
  engine::InputScript script;
  until = 0;
  for (const Press& p : presses) {
    engine::ScriptedEvent e;
    e.atCentre = true;
    e.time = std::stof(LevelAutoplay::formatShotTime(p.start));
    e.kind = hold ? engine::ScriptedEvent::Kind::Down : engine::ScriptedEvent::Kind::Tap;
    script.add(e);
    until = std::max(until, e.time);
    if (hold) {
      e.time = std::stof(LevelAutoplay::formatShotTime(p.release));
      e.kind = engine::ScriptedEvent::Kind::Up;
      script.add(e);
      until = std::max(until, e.time);
    }
  }
  return script;
}

AutoplayResult HumanLines::playLine(const std::vector<Press>& presses, const std::string& dataDirectory) {
  AutoplayResult result;
  const bool hold = options_.autoplay.holdToFire;
  if (!LevelAutoplay::prepareDataDirectory(options_.autoplay.contentRoot, dataDirectory, hold, result.error))
    return result;
  HeadlessSession session(options_.autoplay.contentRoot, dataDirectory);
  if (!session.loadScene(options_.autoplay.scene)) {
    result.error = "the scene \"" + options_.autoplay.scene + "\" could not be loaded";
    return result;
  }
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  float until = 0;
  session.setInput(script(presses, until));
  session.runUntil(until + 4, [&] { return !manager || manager->isGameOver; });
  for (float t : session.tapsBegun()) result.shots.push_back(std::stof(LevelAutoplay::formatShotTime(t)));
  result.seed = HeadlessSession::kDefaultSeed;
  result.threeStarTarget = LevelManager::threeStarTarget(GameManager::currentLevelData->timerTarget, hold);
  result.twoStarTarget = LevelManager::twoStarTarget(result.threeStarTarget);
  if (manager) {
    result.time = manager->timePassed;
    if (manager->isGameOver) result.outcome = GameManager::currentLevelProgress->completed ? "won" : "lost";
  }
  result.stars = GameManager::currentLevelProgress->numStars;
  return result;
}

// The look-ahead table of the line's own run: the line's presses are played as in playLine while
// body-less probes fly from the barrel in every frame, so the traffic moves exactly as in the real
// run, each enemy the line destroys taking its body out of the world. A probe passes through an
// enemy the run has destroyed; where the table without shots saw such a probe meet an enemy before
// any vehicle of this run, the meeting is taken from there. The level's end destroys every
// vehicle: `ended` is the frame count of the end (-1 for none), past which the table knows nothing.
bool HumanLines::foreseeInRun(const std::vector<Press>& presses, const std::string& dataDirectory,
                              const Table& withoutShots, int& ended) {
  LevelAutoplay& a = autoplay_;
  std::string error;
  if (!LevelAutoplay::prepareDataDirectory(options_.autoplay.contentRoot, dataDirectory, options_.autoplay.holdToFire,
                                           error))
    return false;
  HeadlessSession session(options_.autoplay.contentRoot, dataDirectory);
  if (!session.loadScene(options_.autoplay.scene)) return false;
  float until = 0;
  session.setInput(script(presses, until));
  engine::Runtime& runtime = session.runtime();
  LevelManager* manager = runtime.findFirst<LevelManager>();
  if (!manager || !manager->playerCharacter) return false;
  std::map<const PlayerCharacter*, int> enemyIndex;
  for (size_t i = 0; i < manager->enemyCharacters.size(); ++i) enemyIndex[manager->enemyCharacters[i].get()] = static_cast<int>(i);
  FreeProbes& probes = runtime.createObject("look-ahead probes").addComponent<FreeProbes>();
  const int plannable = a.plannableFrames_;
  std::vector<float> times;
  std::vector<bool> ready;
  std::vector<LevelAutoplay::Forecast> forecasts(static_cast<size_t>(plannable));
  std::vector<std::pair<int, size_t>> flying;  // frame index, flight
  auto collect = [&](int frame, FreeProbes::Flight& f) {
    LevelAutoplay::Forecast& forecast = forecasts[static_cast<size_t>(frame)];
    forecast.enemyFrame.assign(a.enemyHitpoints_.size(), -1);
    for (const ShotProbe::Meeting& m : f.meetings) {
      auto it = enemyIndex.find(m.character);
      if (it != enemyIndex.end())
        forecast.enemyFrame[static_cast<size_t>(it->second)] = m.frame;
      else if (forecast.vehicleFrame < 0)
        forecast.vehicleFrame = m.frame;
    }
    f.retired = true;
  };
  ended = -1;
  // Probes fly from the frames that the line's presses, moved within a person's reach, may use;
  // the table without shots tells the frames after those.
  const int lastEvent = frameAt(withoutShots.frameTimes, until);
  const int probed = lastEvent < 0 ? plannable : std::min(plannable, lastEvent + kProbedPast);
  const int lastFrame = plannable + 4 * 60;
  for (int frame = 0; frame < lastFrame; ++frame) {
    if (frame >= probed && flying.empty()) break;
    if (frame < plannable) {
      times.push_back(session.gameTime());
      ready.push_back(manager->gameReady);
    }
    session.tick();
    if (ended < 0 && manager->isGameOver) ended = runtime.time().frameCount;
    if (frame < probed) {
      const PlayerCharacter& player = *manager->playerCharacter;
      const engine::Vec3 from =
          player.bulletSpawnPoint ? player.bulletSpawnPoint->transform().position() : player.transform().position();
      flying.push_back({frame, probes.launch(from + engine::Vec3{0, 0, 0.5f} + a.probeOffset_,
                                             {0, 0, Bullet::kFlightSpeed}, a.retireZ_)});
    }
    for (auto& [f, index] : flying) {
      FreeProbes::Flight& flight = probes.flight(index);
      const bool traffic = std::any_of(flight.meetings.begin(), flight.meetings.end(),
                                       [&](const ShotProbe::Meeting& m) { return !enemyIndex.count(m.character); });
      if (flight.retired || traffic) {
        collect(f, flight);
        f = -1;
      }
    }
    std::erase_if(flying, [](const auto& p) { return p.first < 0; });
    if (frame >= plannable && flying.empty()) break;
  }
  for (auto& [f, index] : flying) collect(f, probes.flight(index));
  for (size_t f = times.size(); f < withoutShots.frameTimes.size() && f < static_cast<size_t>(plannable); ++f) {
    times.push_back(withoutShots.frameTimes[f]);
    ready.push_back(withoutShots.readyBefore[f]);
  }
  for (size_t f = 0; f < forecasts.size() && f < withoutShots.forecasts.size(); ++f) {
    LevelAutoplay::Forecast& now = forecasts[f];
    const LevelAutoplay::Forecast& plain = withoutShots.forecasts[f];
    // After the end, and past the frames probed, the table without shots tells the rest.
    if (static_cast<int>(f) >= probed || (ended >= 0 && a.frameBase_ + static_cast<int>(f) >= ended)) {
      now = plain;
      continue;
    }
    if (ended >= 0 && now.vehicleFrame < 0 && plain.vehicleFrame > ended) now.vehicleFrame = plain.vehicleFrame;
    if (now.enemyFrame.size() != plain.enemyFrame.size()) continue;
    for (size_t e = 0; e < now.enemyFrame.size(); ++e)
      if (now.enemyFrame[e] < 0 && plain.enemyFrame[e] >= 0 &&
          (now.vehicleFrame < 0 || now.vehicleFrame > plain.enemyFrame[e]))
        now.enemyFrame[e] = plain.enemyFrame[e];
  }
  a.frameTimes_ = std::move(times);
  a.readyBefore_ = std::move(ready);
  a.forecasts_ = std::move(forecasts);
  return true;
}

bool HumanLines::lands(const AutoplayResult& result, Kind kind) {
  return result.outcome == "won" && (kind == Kind::safe || result.stars == 3);
}

// The line as reported, its chance and shells judged against the table now in use.
HumanLines::Line HumanLines::finish(Kind kind, const std::vector<Press>& presses, double humanProduct,
                                    const AutoplayResult& result) const {
  Line line;
  line.kind = kind;
  line.found = true;
  line.presses = presses;
  line.human = static_cast<float>(sampled(presses, kind, options_.samples));
  line.humanProduct = static_cast<float>(humanProduct);
  line.result = result;
  bool valid = true;
  for (int f : shellFrames(presses, valid)) line.shells.push_back(autoplay_.frameTimes_[static_cast<size_t>(f)]);
  line.plannedTime = judge(presses).time;
  line.narrowestMargin = 1e9f;
  for (const Press& p : presses) {
    line.narrowestMargin = std::min({line.narrowestMargin, p.early, p.late});
    if (options_.autoplay.holdToFire) line.narrowestMargin = std::min({line.narrowestMargin, p.releaseEarly, p.releaseLate});
  }
  return line;
}

// A line that played for real did not land. Against the table of its own run, the presses whose
// shells still all meet an enemy before any vehicle are kept and the rest of the line is built anew
// from there and centred; then it is played again. A rebuilt press may destroy an enemy at another
// moment than before, nudging the traffic again: a few rounds.
bool HumanLines::mend(std::vector<Press>& presses, Kind kind, AutoplayResult& result, const std::string& dir,
                      const Table& withoutShots) {
  const std::vector<Variant> variants =
      kind == Kind::stars
          ? std::vector<Variant>{{1, 30, 1e-4, false}, {8, 30, 1e-4, false}, {4, 90, 1e-4, false}}
          : std::vector<Variant>{{18, 360, 1e-4, false}, {12, 180, 1e-4, false}, {8, 30, 1e-4, false}};
  for (int round = 0; round < 4; ++round) {
    int ended = -1;
    if (!foreseeInRun(presses, dir + "-mend-" + std::to_string(round), withoutShots, ended)) return false;
    size_t keep = 0;
    for (size_t n = presses.size(); n >= 1 && keep == 0; --n) {
      const Verdict v = judge({presses.begin(), presses.begin() + static_cast<std::ptrdiff_t>(n)});
      if (v.valid && !v.lost &&
          (v.won || std::all_of(v.shellHitEnemy.begin(), v.shellHitEnemy.end(), [](bool b) { return b; })))
        keep = n;
    }
    if (keep == 0) return false;
    const std::vector<Press> kept(presses.begin(), presses.begin() + static_cast<std::ptrdiff_t>(keep));
    bool valid = true;
    const int shells = static_cast<int>(shellFrames(kept, valid).size());
    std::vector<Press> best;
    double bestChance = -1;
    for (const Variant& variant : variants) {
      std::vector<Press> line = keep == presses.size() ? presses : extend(kept, shells, variant);
      if (line.empty() || !same(judge(line), kind)) continue;
      centre(line, kind);
      if (!same(judge(line), kind)) continue;
      const double chance = product(line);
      if (chance > bestChance) {
        bestChance = chance;
        best = line;
      }
      if (keep == presses.size()) break;
    }
    if (best.empty()) return false;
    presses = best;
    result = playLine(presses, dir + "-mended-" + std::to_string(round));
    if (!result.error.empty()) return false;
    if (lands(result, kind)) return true;
  }
  return false;
}

HumanLines::Table HumanLines::table() const {
  return {autoplay_.frameTimes_, autoplay_.readyBefore_, autoplay_.forecasts_};
}

void HumanLines::restore(const Table& t) {
  autoplay_.frameTimes_ = t.frameTimes;
  autoplay_.readyBefore_ = t.readyBefore;
  autoplay_.forecasts_ = t.forecasts;
}

std::vector<HumanLines::Line> HumanLines::plan() {
  std::vector<Line> lines(2);
  lines[0].kind = Kind::safe;
  lines[1].kind = Kind::stars;
  LevelAutoplay& a = autoplay_;
  AutoplayResult setup;
  if (!a.makeWorkDirectory(setup)) {
    for (Line& l : lines) l.result.error = setup.error;
    return lines;
  }
  // A longer table than the quickest line needs: a person may wait for wider gaps.
  a.options_.settleEarly = false;
  if (!(a.options_.planLength > 0)) a.options_.planLengthFactor = std::max(a.options_.planLengthFactor, 3.0f);
  {
    std::string error;
    if (!a.lookAhead(error)) {
      for (Line& l : lines) l.result.error = error;
      a.removeWorkDirectory();
      return lines;
    }
  }
  threeStarTarget_ = a.threeStarTarget_;
  const auto& times = a.frameTimes_;
  const int frames = static_cast<int>(times.size());

  // First presses: the middles of the spans of first frames whose shell meets an enemy before any
  // vehicle, widest first.
  struct Span {
    int a, b;
  };
  std::vector<Span> firsts;
  const int firstFrames = std::min(frames, static_cast<int>(options_.autoplay.firstShotWindow * 60));
  for (int f = frameAt(times, kFirstPressFrom); f >= 0 && f < firstFrames; ++f) {
    Press p;
    p.start = times[static_cast<size_t>(f)];
    if (options_.autoplay.holdToFire) p.release = releaseFor(f);
    const Verdict v = judge({p});
    const bool useful = v.valid && !v.shellHitEnemy.empty() && v.shellHitEnemy.front();
    if (useful && (firsts.empty() || firsts.back().b != f - 1)) firsts.push_back({f, f});
    else if (useful) firsts.back().b = f;
  }
  std::vector<Span> widest = firsts;
  std::stable_sort(widest.begin(), widest.end(), [](const Span& x, const Span& y) { return x.b - x.a > y.b - y.a; });
  if (widest.size() > 8) widest.resize(8);

  struct Candidate {
    std::vector<Press> presses;
    double score;
  };
  std::vector<Candidate> safe, stars, rawSafe, rawStars;
  std::set<std::vector<int>> tried;  // lines already built, by the frames of their shells
  // Quick lines take the first span wide enough soon; safe ones look far for wide spans; balanced
  // ones weigh a span's width against the wait for it.
  std::vector<Variant> variants;
  for (int wanted : {1, 4, 8, 12, 18})
    for (int horizon : {30, 90}) variants.push_back({wanted, horizon, 1e-4, false});
  for (int wanted : {12, 18, 24, 30, 40, 50})
    for (int horizon : {180, 360, 720}) variants.push_back({wanted, horizon, 1e-4, false});
  for (int horizon : {60, 120, 180})
    for (double cost : {2e-3, 5e-3, 1e-2}) variants.push_back({1000, horizon, cost, false});
  // Holding, the same again weighing each press's release: fewer, longer presses.
  if (options_.autoplay.holdToFire)
    for (size_t i = 0, n = variants.size(); i < n; ++i)
      if (variants[i].wanted >= 12) {
        variants.push_back(variants[i]);
        variants.back().weighRelease = true;
      }
  for (const Span& s : widest) {
    const float start = times[static_cast<size_t>((s.a + s.b) / 2)];
    for (const Variant& variant : variants) {
      {
        std::vector<Press> line = build(start, variant);
        if (line.empty()) continue;
        bool valid = true;
        if (!tried.insert(shellFrames(line, valid)).second) continue;
        const Verdict v = judge(line);
        measure(line, Kind::safe);
        rawSafe.push_back({line, product(line)});
        if (v.three) {
          measure(line, Kind::stars);
          rawStars.push_back({line, product(line)});
        }
      }
    }
  }
  // Centring costs: only the best few lines by their margins as built are centred.
  auto best = [](std::vector<Candidate>& raw) {
    std::stable_sort(raw.begin(), raw.end(), [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
    if (raw.size() > 12) raw.resize(12);
  };
  best(rawSafe);
  best(rawStars);
  for (Candidate& c : rawSafe) {
    centre(c.presses, Kind::safe);
    safe.push_back({c.presses, product(c.presses)});
  }
  for (Candidate& c : rawStars) {
    centre(c.presses, Kind::stars);
    stars.push_back({c.presses, product(c.presses)});
    measure(c.presses, Kind::safe);
    safe.push_back({c.presses, product(c.presses)});
  }
  // Quick lines from many first moments: whether a line makes three stars depends much on the
  // phase of the traffic its first press sets. The best few by their margins are centred.
  {
    std::vector<Candidate> quick;
    for (const Span& s : firsts)
      for (int f = s.a; f <= s.b; f += 2)
        for (int wanted : {1, 8}) {
          std::vector<Press> line = build(times[static_cast<size_t>(f)], {wanted, 30, 1e-4, false});
          bool valid = true;
          if (line.empty() || !tried.insert(shellFrames(line, valid)).second || !judge(line).three) continue;
          measure(line, Kind::stars);
          quick.push_back({line, product(line)});
        }
    std::stable_sort(quick.begin(), quick.end(), [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
    for (size_t i = 0; i < quick.size() && i < 6; ++i) {
      std::vector<Press> line = quick[i].presses;
      centre(line, Kind::stars);
      stars.push_back({line, product(line)});
      measure(line, Kind::safe);
      safe.push_back({line, product(line)});
    }
  }
  // The quickest wins, moved to the middles of their margins, are candidates too.
  const std::vector<LevelAutoplay::Plan> quickest = a.rankPlans();
  for (size_t q = 0; q < quickest.size() && q < 4; ++q) {
    const LevelAutoplay::Plan& quick = quickest[q];
    std::vector<Press> line;
    for (int f : quick.frames) {
      Press p;
      p.start = times[static_cast<size_t>(f)];
      if (options_.autoplay.holdToFire) p.release = releaseFor(f);
      line.push_back(p);
    }
    bool valid = true;
    if (!tried.insert(shellFrames(line, valid)).second) continue;
    const Verdict v = judge(line);
    if (!v.won) continue;
    std::vector<Press> forSafe = line;
    centre(forSafe, Kind::safe);
    safe.push_back({forSafe, product(forSafe)});
    if (v.three) {
      centre(line, Kind::stars);
      stars.push_back({line, product(line)});
      // A three-star line wins too: it may be the safest.
      measure(line, Kind::safe);
      safe.push_back({line, product(line)});
    }
  }
  // The best few by their margins, sampled (a quarter of the samples to rank them), best chance
  // first.
  const int ranking = std::max(1, options_.samples / 4);
  struct Ranked {
    std::vector<Press> presses;
    double human, product;
  };
  auto rank = [&](std::vector<Candidate>& candidates, Kind kind) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < candidates.size() && i < 8; ++i)
      ranked.push_back({candidates[i].presses, sampled(candidates[i].presses, kind, ranking), candidates[i].score});
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) { return x.human > y.human; });
    return ranked;
  };
  std::vector<Ranked> ranked[2] = {rank(safe, Kind::safe), rank(stars, Kind::stars)};
  // The safest line is at least as safe as the three-star one.
  if (!ranked[1].empty()) {
    std::vector<Press> starsLine = ranked[1].front().presses;
    measure(starsLine, Kind::safe);
    ranked[0].push_back({starsLine, sampled(starsLine, Kind::safe, ranking), product(starsLine)});
    std::stable_sort(ranked[0].begin(), ranked[0].end(), [](const Ranked& x, const Ranked& y) { return x.human > y.human; });
  }
  // The table of the run without shots: the candidates are judged against it, a line played
  // against the table of its own run.
  const Table withoutShots = table();
  for (int k = 0; k < 2; ++k) {
    Line& line = lines[static_cast<size_t>(k)];
    if (ranked[k].empty()) {
      line.result.error = std::string("no ") + (line.kind == Kind::safe ? "winning" : "three-star") + " line found";
      continue;
    }
    // Played for real, best first. Long after the first enemy destroyed the table can be wrong:
    // the wreck's body leaves the physics world, which moves the traffic's bodies by a millimetre
    // at first and by up to a unit half a minute later, so a long line can meet a vehicle the table
    // saw elsewhere. Such a line is mended against the table of its own run. A line that lands is
    // measured against the table of its own run; the next candidates are played until none could
    // beat the best landed line, and that one is reported.
    std::vector<Line> landed;
    for (size_t i = 0; i < ranked[k].size(); ++i) {
      const Ranked& r = ranked[k][i];
      // The ranking's chances are judged against the run without shots, a landed line's against its
      // own run: the latter are the honest ones, and seldom higher.
      if (!landed.empty() && landed.back().human >= r.human) break;
      restore(withoutShots);
      const std::string dir = a.workDirectory_ + "/line-" + kindName(line.kind) + "-" + std::to_string(i);
      std::vector<Press> presses = r.presses;
      AutoplayResult result = playLine(presses, dir);
      if (!result.error.empty()) {
        line = finish(line.kind, presses, r.product, result);
        break;
      }
      if (lands(result, line.kind) || mend(presses, line.kind, result, dir, withoutShots)) {
        int ended = -1;
        if (!foreseeInRun(presses, dir + "-own", withoutShots, ended) || !same(judge(presses), line.kind)) restore(withoutShots);
        measure(presses, line.kind);
        landed.push_back(finish(line.kind, presses, product(presses), result));
        std::stable_sort(landed.begin(), landed.end(), [](const Line& x, const Line& y) { return x.human < y.human; });
        continue;
      }
      // Reported as it is should nothing land.
      restore(withoutShots);
      line = finish(line.kind, r.presses, r.product, result);
    }
    if (!landed.empty()) line = landed.back();
  }
  restore(withoutShots);
  a.removeWorkDirectory();
  return lines;
}
