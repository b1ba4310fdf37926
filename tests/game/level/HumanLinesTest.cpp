#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "level/HeadlessSession.h"
#include "level/HumanLines.h"
#include "level/LevelAutoplay.h"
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

}  // namespace
