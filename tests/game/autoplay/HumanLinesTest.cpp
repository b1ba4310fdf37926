#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "game/HeadlessSession.h"
#include "autoplay/HumanLines.h"
#include "autoplay/LevelAutoplay.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

namespace {

const std::string kContent = KESTRAVA_SOURCE_DIR "/content";

// Frames (from the first after loading) in which the game fires a shell for the given presses in
// hold mode, and the frame start times and readiness the model reads.
struct Fired {
  std::vector<int> frames;
  std::vector<float> times;
  std::vector<bool> ready;
};

Fired fireInGame(const std::vector<HumanLines::Press>& presses, int frames) {
  TempDir dir;
  std::string error;
  EXPECT_TRUE(LevelAutoplay::prepareDataDirectory(kContent, dir.path().string(), true, error)) << error;
  HeadlessSession session(kContent, dir.path().string());
  EXPECT_TRUE(session.loadScene("Scenes/Levels/L_1"));
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  engine::InputScript script;
  for (const HumanLines::Press& p : presses) {
    engine::ScriptedEvent e;
    e.atCentre = true;
    e.time = p.start;
    e.kind = p.release > p.start ? engine::ScriptedEvent::Kind::Down : engine::ScriptedEvent::Kind::Tap;
    script.add(e);
    if (p.release > p.start) {
      e.time = p.release;
      e.kind = engine::ScriptedEvent::Kind::Up;
      script.add(e);
    }
  }
  session.setInput(std::move(script));
  Fired out;
  size_t shells = session.runtime().findAll<Bullet>().size();
  for (int f = 0; f < frames && !manager->isGameOver; ++f) {
    out.times.push_back(session.gameTime());
    out.ready.push_back(manager->gameReady);
    session.tick();
    const size_t now = session.runtime().findAll<Bullet>().size();
    if (now > shells) out.frames.push_back(f);
    shells = now;
  }
  return out;
}

TEST(HumanLines, HeldFireFramesAreTheGamesOwn) {
  using P = HumanLines::Press;
  // Presses long and short, back to back, overlapping as a hurried person's may, and taps.
  const std::vector<std::vector<P>> cases = {
      {{0.5f, 1.2f}},
      {{0.5f, 0.62f}, {0.7f, 0.9f}},
      {{1.0f, 1.3f}, {1.2f, 1.5f}},
      {{0.5f, 0.5f}, {0.6f, 0.6f}, {0.8f, 1.05f}},
  };
  for (const auto& presses : cases) {
    const Fired game = fireInGame(presses, 80);
    EXPECT_EQ(HumanLines::heldFireFrames(presses, game.times, game.ready), game.frames)
        << "first press " << presses.front().start;
  }
}

TEST(HumanLines, LandsWithinIsTheNormalChanceOfTheMargins) {
  struct Case {
    double early, late, chance;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0.06, 0.06, 0.6827}, Case{0.12, 0, 0.4772}, Case{0, 0.12, 0.4772},
                        Case{1, 1, 1}})
    EXPECT_NEAR(HumanLines::landsWithin(c.early, c.late, 0.06), c.chance, 1e-4) << c.early << " " << c.late;
}

// "won3" for a win with three stars, "won1" for one star, "lost" or "unfinished".
std::string playPresses(const std::string& scene, bool hold, const std::vector<HumanLines::Press>& presses) {
  TempDir dir;
  std::string error;
  EXPECT_TRUE(LevelAutoplay::prepareDataDirectory(kContent, dir.path().string(), hold, error)) << error;
  HeadlessSession session(kContent, dir.path().string());
  EXPECT_TRUE(session.loadScene(scene));
  LevelManager* manager = session.runtime().findFirst<LevelManager>();
  std::vector<engine::ScriptedEvent> events;
  float until = 0;
  for (const HumanLines::Press& p : presses) {
    engine::ScriptedEvent e;
    e.atCentre = true;
    e.time = p.start;
    e.kind = hold ? engine::ScriptedEvent::Kind::Down : engine::ScriptedEvent::Kind::Tap;
    events.push_back(e);
    if (hold) {
      e.time = p.release;
      e.kind = engine::ScriptedEvent::Kind::Up;
      events.push_back(e);
    }
    until = std::max({until, p.start, p.release});
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  engine::InputScript script;
  for (const auto& e : events) script.add(e);
  session.setInput(std::move(script));
  session.runUntil(until + 4, [&] { return manager->isGameOver; });
  if (!manager->isGameOver) return "unfinished";
  if (!GameManager::currentLevelProgress->completed) return "lost";
  return "won" + std::to_string(GameManager::currentLevelProgress->numStars);
}

// The lines play for real as the table foresees, and their narrowest margin is the game's own: a
// press just inside it ends the same way, one just beyond it does not.
TEST(HumanLines, LinesPlayAsForeseenAndTheirNarrowestMarginIsTheGamesOwn) {
  constexpr float kFrame = HeadlessSession::kFrameSeconds;
  for (bool hold : {false, true}) {
    HumanLines::Options options;
    options.autoplay.contentRoot = kContent;
    options.autoplay.scene = "Scenes/Levels/L_5";
    options.autoplay.holdToFire = hold;
    options.samples = 500;
    for (const HumanLines::Line& line : HumanLines(options).plan()) {
      const std::string name = std::string(HumanLines::kindName(line.kind)) + (hold ? " hold" : " tap");
      ASSERT_TRUE(line.found) << name;
      EXPECT_EQ(line.result.outcome, "won") << name;
      if (line.kind == HumanLines::Kind::stars) {
        EXPECT_EQ(line.result.stars, 3) << name;
      }
      EXPECT_NEAR(line.result.time, line.plannedTime, 1.5f * kFrame) << name;
      EXPECT_GT(line.human, 0.0f) << name;
      EXPECT_LE(line.human, 1.0f) << name;
      auto same = [&](const std::string& end) {
        return end.rfind("won", 0) == 0 && (line.kind == HumanLines::Kind::safe || end == "won3");
      };
      ASSERT_TRUE(same(playPresses(options.autoplay.scene, hold, line.presses))) << name;
      // The narrowest of the starts and releases, and the side it is narrow on.
      size_t index = 0;
      bool release = false, early = true;
      float margin = 1e9f;
      for (size_t i = 0; i < line.presses.size(); ++i) {
        const HumanLines::Press& p = line.presses[i];
        const std::vector<std::pair<float, std::pair<bool, bool>>> sides = {
            {p.early, {false, true}}, {p.late, {false, false}}, {p.releaseEarly, {true, true}}, {p.releaseLate, {true, false}}};
        for (const auto& [m, which] : sides)
          if ((hold || !which.first) && m < margin) {
            margin = m;
            index = i;
            release = which.first;
            early = which.second;
          }
      }
      EXPECT_FLOAT_EQ(margin, line.narrowestMargin) << name;
      std::vector<HumanLines::Press> moved = line.presses;
      float& at = release ? moved[index].release : moved[index].start;
      const float planned = at;
      // Early: the margin reaches back to just after a frame that fails. Late: to a frame that
      // works, the next one failing.
      at = early ? planned - margin + 0.002f : planned + margin;
      EXPECT_TRUE(same(playPresses(options.autoplay.scene, hold, moved))) << name << " inside the margin";
      at = early ? planned - margin : planned + margin + kFrame;
      EXPECT_FALSE(same(playPresses(options.autoplay.scene, hold, moved))) << name << " beyond the margin";
    }
  }
}

// Long lines: every enemy destroyed nudges the traffic, which the look-ahead's run without shots
// does not know, so the safest lines foreseen on these levels meet a vehicle late in the real run.
// The lines reported are ones that land when played.
TEST(HumanLines, ReportedLinesLandWhenPlayed) {
  struct Case {
    const char* scene;
    bool hold;
  };
  for (const Case& c : {Case{"Scenes/Levels/L_43", false}, Case{"Scenes/Levels/L_38", true}}) {
    HumanLines::Options options;
    options.autoplay.contentRoot = kContent;
    options.autoplay.scene = c.scene;
    options.autoplay.holdToFire = c.hold;
    options.samples = 200;
    for (const HumanLines::Line& line : HumanLines(options).plan()) {
      const std::string name = std::string(c.scene) + " " + HumanLines::kindName(line.kind);
      ASSERT_TRUE(line.found) << name;
      EXPECT_EQ(line.result.outcome, "won") << name;
      if (line.kind == HumanLines::Kind::stars) {
        EXPECT_EQ(line.result.stars, 3) << name;
      }
    }
  }
}

}  // namespace
