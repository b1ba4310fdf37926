#include "autoplay/LevelAutoplay.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "combat/Bullet.h"
#include "combat/PlayerCharacter.h"
#include "combat/Vehicle.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/HeadlessSession.h"
#include "level/LevelManager.h"
#include "autoplay/ShotProbe.h"

namespace fs = std::filesystem;

namespace {

// Frames after the last planned tap in which the run may still end (the last shell's flight).
constexpr float kSettleSeconds = 4;

std::string makeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrava-autoplay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

LevelAutoplay::LevelAutoplay(Options options) : options_(std::move(options)) {}

std::string LevelAutoplay::formatShotTime(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", seconds);
  return text;
}

bool LevelAutoplay::prepareDataDirectory(const std::string& contentRoot, const std::string& directory,
                                         bool holdToFire, std::string& error) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (!fs::is_directory(directory, ec)) {
    error = "cannot create the data directory " + directory;
    return false;
  }
  if (!holdToFire) return true;
  // The first run's save, but recorded under the rules of version 1: such saves keep hold to fire.
  {
    engine::Runtime runtime(contentRoot);
    runtime.setDataDirectory(directory);
    runtime.random().reseed(1);
    GameManager::init(runtime);
    GameManager::playerData->VERSION = 1;
    GameManager::Save();
    GameManager::shutdown();
  }
  if (!fs::exists(fs::path(directory) / "player.dat", ec)) {
    error = "cannot write a save into " + directory;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- looking ahead

bool LevelAutoplay::lookAhead(std::string& error) {
  const std::string dir = workDirectory_ + "/look-ahead";
  if (!prepareDataDirectory(options_.contentRoot, dir, options_.holdToFire, error)) return false;
  HeadlessSession session(options_.contentRoot, dir);
  if (!session.loadScene(options_.scene)) {
    error = "the scene \"" + options_.scene + "\" could not be loaded";
    for (const auto& line : session.runtime().log().lines()) error += "\n" + line;
    return false;
  }
  engine::Runtime& runtime = session.runtime();
  LevelManager* manager = runtime.findFirst<LevelManager>();
  if (!manager || !manager->playerCharacter || manager->enemyCharacters.empty()) {
    error = "\"" + options_.scene + "\" is not a level: no level driver, player's tank or enemy";
    return false;
  }
  std::map<const PlayerCharacter*, int> enemyIndex;
  float retireZ = 0;
  enemyHitpoints_.clear();
  for (size_t i = 0; i < manager->enemyCharacters.size(); ++i) {
    PlayerCharacter* enemy = manager->enemyCharacters[i].get();
    enemyIndex[enemy] = static_cast<int>(i);
    enemyHitpoints_.push_back(enemy->hitpointsMax);
    if (enemy->isBoss) bossIndex_ = static_cast<int>(i);
    retireZ = std::max(retireZ, enemy->transform().position().z + 5);
  }

  frameBase_ = runtime.time().frameCount + 1;
  retireZ_ = retireZ;
  threeStarTarget_ = LevelManager::threeStarTarget(GameManager::currentLevelData->timerTarget, options_.holdToFire);
  if (!(options_.planLength > 0))
    options_.planLength = static_cast<float>(threeStarTarget_) * options_.planLengthFactor + 1;
  plannableFrames_ = static_cast<int>(std::lround((options_.firstShotWindow + options_.planLength) * 60));
  struct Flying {
    int frame;
    engine::Ref<ShotProbe> probe;
  };
  std::vector<Flying> flying;
  // Retired probes fly again from the barrel: a shell made from its template every frame would cost
  // the look-ahead much of its time.
  std::vector<engine::Ref<ShotProbe>> idle;
  std::pair<engine::Vec3, engine::Quat> bodyStart;  // the shell body's local pose in its template
  forecasts_.assign(plannableFrames_, Forecast{});
  planners_.clear();
  const int firstFrames = std::min(plannableFrames_, static_cast<int>(options_.firstShotWindow * 60));
  planners_.resize(std::max(firstFrames, 0));
  for (int first = 0; first < firstFrames; ++first) planners_[first].first = first;
  // Whether a probe has met anything but an enemy: a vehicle, which ends its shell's flight.
  auto metTraffic = [&](const ShotProbe& probe) {
    return std::any_of(probe.meetings().begin(), probe.meetings().end(),
                       [&](const ShotProbe::Meeting& m) { return !enemyIndex.count(m.character); });
  };
  auto collect = [&](Flying& f) {
    Forecast& forecast = forecasts_[f.frame];
    forecast.enemyFrame.assign(enemyHitpoints_.size(), -1);
    for (const ShotProbe::Meeting& m : f.probe->meetings()) {
      auto it = enemyIndex.find(m.character);
      if (it != enemyIndex.end())
        forecast.enemyFrame[it->second] = m.frame;
      else if (forecast.vehicleFrame < 0)
        forecast.vehicleFrame = m.frame;
    }
    f.probe->retire();
    idle.push_back(f.probe);
    f.probe = nullptr;
  };
  const int lastFrame = plannableFrames_ + static_cast<int>(kSettleSeconds * 60);
  for (int frame = 0; frame < lastFrame; ++frame) {
    if (frame < plannableFrames_) {
      frameTimes_.push_back(session.gameTime());
      readyBefore_.push_back(manager->gameReady);
    }
    session.tick();
    if (frame < plannableFrames_) {
      // Where the driver would put a shell fired in this frame, flying as that shell would.
      ShotProbe* probe = nullptr;
      while (!idle.empty() && !probe) {
        probe = idle.back().get();
        idle.pop_back();
      }
      engine::GameObject* shellObject = probe ? &probe->gameObject() : runtime.instantiate(LevelManager::kShellTemplate);
      Bullet* shell = shellObject ? shellObject->getComponent<Bullet>() : nullptr;
      if (!shell || !shell->rb || !shell->bulletTransform) {
        error = std::string("the shell template ") + LevelManager::kShellTemplate + " has no flying body";
        return false;
      }
      engine::Transform& body = shell->rb->transform();
      if (!probe) {
        probe = &shellObject->addComponent<ShotProbe>();
        // Its trail and flash are for the eye only.
        for (engine::ParticleSystem* trail : shellObject->getComponentsInChildren<engine::ParticleSystem>(true))
          trail->setEnabled(false);
        bodyStart = {body.localPosition(), body.localRotation()};
      } else {
        // The body flew away from its object: back to where the template puts it.
        body.setLocalPosition(bodyStart.first);
        body.setLocalRotation(bodyStart.second);
      }
      const PlayerCharacter& player = *manager->playerCharacter;
      engine::Vec3 from = player.bulletSpawnPoint ? player.bulletSpawnPoint->transform().position() : player.transform().position();
      shellObject->transform().setPosition(from + engine::Vec3{0, 0, 0.5f});
      shell->rb->setVelocity({0, 0, Bullet::kFlightSpeed});
      probe->begin(*shell->bulletTransform, retireZ);
      probeOffset_ = shell->bulletTransform->transform().position() - (from + engine::Vec3{0, 0, 0.5f});
      flying.push_back({frame, probe});
    }
    for (Flying& f : flying)
      if (f.probe && (f.probe->retired() || metTraffic(*f.probe))) collect(f);
    std::erase_if(flying, [](const Flying& f) { return !f.probe; });
    // The forecasts are final up to the oldest probe still flying.
    int known = std::min(frame + 1, plannableFrames_);
    for (const Flying& f : flying) known = std::min(known, f.frame);
    for (Planner& p : planners_) grow(p, known);
    if (options_.settleEarly && plansSettled()) break;
    // Once the last probe has flown past every enemy there is nothing more to learn.
    if (frame >= plannableFrames_ && flying.empty()) break;
  }
  for (Flying& f : flying)
    if (f.probe) collect(f);
  for (Planner& p : planners_) grow(p, plannableFrames_);
  return true;
}

// ---------------------------------------------------------------- planning

// Plays the shells of a plan against the forecasts: in frame order (and within a frame in firing
// order, as the shells' physics steps run), each shell stops at the first step in which it meets a
// live enemy or any vehicle, damaging every live enemy met in that step.
LevelAutoplay::Outcome LevelAutoplay::simulate(const std::vector<int>& frames) const {
  struct Event {
    int frame, shell, enemy;  // enemy -1: a vehicle
  };
  std::vector<Event> events;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Forecast& f = forecasts_[frames[i]];
    if (f.vehicleFrame >= 0) events.push_back({f.vehicleFrame, static_cast<int>(i), -1});
    for (size_t e = 0; e < f.enemyFrame.size(); ++e)
      if (f.enemyFrame[e] >= 0) events.push_back({f.enemyFrame[e], static_cast<int>(i), static_cast<int>(e)});
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.shell != b.shell ? a.shell < b.shell : a.enemy < b.enemy;
  });
  const float damage = options_.holdToFire ? 1.0f : 1.6f;
  std::vector<float> hitpoints = enemyHitpoints_;
  std::vector<bool> exploded(frames.size(), false);
  Outcome out;
  out.shellHitEnemy.assign(frames.size(), false);
  for (size_t k = 0; k < events.size();) {
    size_t end = k;
    while (end < events.size() && events[end].frame == events[k].frame && events[end].shell == events[k].shell) ++end;
    const int shell = events[k].shell;
    if (!exploded[shell]) {
      bool vehicle = false;
      std::vector<int> enemies;
      for (size_t j = k; j < end; ++j) {
        if (events[j].enemy < 0)
          vehicle = true;
        else if (hitpoints[events[j].enemy] > 0)
          enemies.push_back(events[j].enemy);
      }
      if (vehicle) {
        out.lost = true;
        out.frame = events[k].frame;
        return out;
      }
      if (!enemies.empty()) {
        exploded[shell] = true;
        out.shellHitEnemy[shell] = true;
        for (int e : enemies) {
          hitpoints[e] -= damage;
          if (hitpoints[e] <= 0 && e == bossIndex_) {
            out.won = true;
            out.frame = events[k].frame;
            return out;
          }
        }
      }
    }
    k = end;
  }
  return out;
}

// Whether a tap at `candidate` added to the plan reaches a live enemy before any vehicle, and would
// still do so a frame earlier or later.
bool LevelAutoplay::shotWorks(std::vector<int>& frames, int candidate) const {
  for (int offset : {0, -1, 1}) {
    const int frame = candidate + offset;
    if (frame < 0 || frame >= plannableFrames_ || forecasts_[frame].enemyFrame.empty()) return false;
    frames.push_back(frame);
    Outcome o = simulate(frames);
    frames.pop_back();
    if (o.lost || !o.shellHitEnemy.back()) return false;
  }
  return true;
}

void LevelAutoplay::grow(Planner& p, int known) const {
  if (p.state != Planner::State::growing) return;
  // shotWorks at `frame` reads the forecasts of the frame and of its neighbours within the table.
  auto final = [&](int frame) { return std::min(frame + 1, plannableFrames_ - 1) < known; };
  if (p.next < 0) {
    if (!final(p.first)) return;
    if (!readyBefore_[p.first] || !shotWorks(p.plan.frames, p.first)) {
      p.state = Planner::State::failed;
      return;
    }
    p.plan.frames.push_back(p.first);
    p.next = p.first + options_.framesBetweenTaps;
    p.lastFrame = std::min(plannableFrames_, p.first + static_cast<int>(options_.planLength * 60));
    p.winning = simulate(p.plan.frames).won;
  }
  while (!p.winning && p.next < p.lastFrame) {
    if (!final(p.next)) return;
    if (shotWorks(p.plan.frames, p.next)) {
      p.plan.frames.push_back(p.next);
      p.next += options_.framesBetweenTaps;
      p.winning = simulate(p.plan.frames).won;
    } else {
      ++p.next;
    }
  }
  const Outcome o = simulate(p.plan.frames);
  p.state = o.won ? Planner::State::won : Planner::State::failed;
  p.plan.winFrame = o.won ? o.frame : -1;
}

// A growing plan has no win yet from the taps it has, so its win comes from a shell fired at `next`
// or later, which meets nothing before the frame after: it takes more than `next - first` frames.
bool LevelAutoplay::plansSettled() const {
  std::vector<int> wins;
  for (const Planner& p : planners_)
    if (p.state == Planner::State::won) wins.push_back(p.plan.winFrame - frameBase_ - p.first);
  const bool growing = std::any_of(planners_.begin(), planners_.end(),
                                   [](const Planner& p) { return p.state == Planner::State::growing; });
  if (!growing) return true;
  const size_t attempts = static_cast<size_t>(std::max(1, options_.planAttempts));
  if (wins.size() < attempts) return false;
  std::nth_element(wins.begin(), wins.begin() + static_cast<std::ptrdiff_t>(attempts - 1), wins.end());
  const int slowest = wins[attempts - 1];
  return std::all_of(planners_.begin(), planners_.end(), [&](const Planner& p) {
    return p.state != Planner::State::growing || (p.next >= 0 && p.next - p.first > slowest);
  });
}

// Every first moment that leads to a win, quickest win first.
std::vector<LevelAutoplay::Plan> LevelAutoplay::rankPlans() const {
  std::vector<Plan> plans;
  for (const Planner& p : planners_)
    if (p.state == Planner::State::won) plans.push_back(p.plan);
  std::stable_sort(plans.begin(), plans.end(), [this](const Plan& a, const Plan& b) {
    const int da = a.winFrame - frameBase_ - a.frames.front(), db = b.winFrame - frameBase_ - b.frames.front();
    return da != db ? da < db : a.winFrame < b.winFrame;
  });
  return plans;
}

// ---------------------------------------------------------------- playing

AutoplayResult LevelAutoplay::playPlan(const Plan& plan, const std::string& dataDirectory) {
  std::vector<float> taps;
  // The times exactly as printed, so that a replay from the printed list is this run.
  for (int frame : plan.frames) taps.push_back(std::stof(formatShotTime(frameTimes_[frame])));
  return playTaps(taps, dataDirectory);
}

AutoplayResult LevelAutoplay::playTaps(const std::vector<float>& taps, const std::string& dataDirectory) {
  AutoplayResult result;
  if (!prepareDataDirectory(options_.contentRoot, dataDirectory, options_.holdToFire, result.error)) return result;
  HeadlessSession session(options_.contentRoot, dataDirectory);
  if (!session.loadScene(options_.scene)) {
    result.error = "the scene \"" + options_.scene + "\" could not be loaded";
    return result;
  }
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  session.setTaps(taps);
  const float until = (taps.empty() ? 0 : taps.back()) + kSettleSeconds;
  session.runUntil(until, [&] { return !manager || manager->isGameOver; });
  for (float t : session.tapsBegun()) result.shots.push_back(std::stof(formatShotTime(t)));
  result.seed = HeadlessSession::kDefaultSeed;
  result.threeStarTarget = LevelManager::threeStarTarget(GameManager::currentLevelData->timerTarget, GameManager::holdToFire);
  result.twoStarTarget = LevelManager::twoStarTarget(result.threeStarTarget);
  if (manager) {
    result.time = manager->timePassed;
    if (manager->isGameOver) result.outcome = GameManager::currentLevelProgress->completed ? "won" : "lost";
  }
  result.stars = GameManager::currentLevelProgress->numStars;
  return result;
}

bool LevelAutoplay::makeWorkDirectory(AutoplayResult& result) {
  ownWorkDirectory_ = options_.workDirectory.empty();
  workDirectory_ = ownWorkDirectory_ ? makeTemporaryFolder() : options_.workDirectory;
  if (workDirectory_.empty()) result.error = "cannot create a temporary folder";
  return !workDirectory_.empty();
}

void LevelAutoplay::removeWorkDirectory() {
  if (!ownWorkDirectory_) return;
  std::error_code ignored;
  fs::remove_all(workDirectory_, ignored);
}

AutoplayResult LevelAutoplay::playBlind(float interval) {
  AutoplayResult result;
  if (!makeWorkDirectory(result)) return result;
  // When the level first accepts a shot, from a run without any.
  float firstMoment = -1, until = 0;
  {
    const std::string dir = workDirectory_ + "/blind-look";
    if (!prepareDataDirectory(options_.contentRoot, dir, options_.holdToFire, result.error)) return result;
    HeadlessSession session(options_.contentRoot, dir);
    if (!session.loadScene(options_.scene)) {
      result.error = "the scene \"" + options_.scene + "\" could not be loaded";
      removeWorkDirectory();
      return result;
    }
    LevelManager* manager = session.runtime().findFirst<LevelManager>();
    if (!manager) {
      result.error = "\"" + options_.scene + "\" is not a level: no level driver";
      removeWorkDirectory();
      return result;
    }
    until = static_cast<float>(LevelManager::threeStarTarget(GameManager::currentLevelData->timerTarget, true));
    for (int frame = 0; frame < 120 && firstMoment < 0; ++frame) {
      session.tick();
      if (manager->gameReady) firstMoment = session.gameTime();
    }
  }
  std::vector<float> taps;
  if (firstMoment >= 0)
    for (float t = firstMoment; t < firstMoment + until; t += interval) taps.push_back(std::stof(formatShotTime(t)));
  result = playTaps(taps, workDirectory_ + "/blind");
  removeWorkDirectory();
  return result;
}

AutoplayResult LevelAutoplay::play() {
  AutoplayResult result;
  if (!makeWorkDirectory(result)) return result;
  if (lookAhead(result.error)) {
    std::vector<Plan> plans = rankPlans();
    if (plans.empty()) {
      // Nothing wins: show what a first tap at the first chance does.
      Plan fallback;
      for (int f = 0; f < static_cast<int>(readyBefore_.size()); ++f)
        if (readyBefore_[f]) {
          fallback.frames.push_back(f);
          break;
        }
      result = playPlan(fallback, workDirectory_ + "/run-1");
    }
    for (int attempt = 0; attempt < static_cast<int>(plans.size()) && attempt < options_.planAttempts; ++attempt) {
      result = playPlan(plans[attempt], workDirectory_ + "/run-" + std::to_string(attempt + 1));
      if (result.outcome == "won" || !result.error.empty()) break;
    }
  }
  removeWorkDirectory();
  return result;
}
