#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// A level opens under its loading cover: the first frame shows the cover alone, the frames behind
// it make ready what the level draws, and the first frame without it has nothing left to compile;
// nor has the first shot, whose flash lights what is near the tank.
TEST_F(RenderTest, ALevelIsMadeReadyBehindItsLoadingCover) {
  TempDir data;
  {
    Runtime rt(GameRuntime::contentRoot());
    GameRuntime::configure(rt, data.path().string());
    renderer_->setEdgeSmoothing(true);
    ASSERT_TRUE(rt.loadSceneNow("Scenes/Levels/L_3"));
    rt.setDrawCallback([&] { draw(rt); });
    rt.tick(0);
    EXPECT_TRUE(renderer_->lastFrame().covered);
    EXPECT_EQ(renderer_->lastFrame().programsMade, 0);
    EXPECT_EQ(renderer_->lastFrame().warmed, 0);
    int programs = 0, warmed = 0, frames = 0;
    for (; rt.find("LoadingScreen") && frames < 100; ++frames) {
      rt.tick(1.0f / 60);
      programs += renderer_->lastFrame().programsMade;
      warmed += renderer_->lastFrame().warmed;
    }
    ASSERT_LT(frames, 100) << "the cover lifts";
    EXPECT_GT(programs, 1) << "the level's mesh programs are made behind the cover";
    EXPECT_GT(warmed, programs);
    rt.tick(1.0f / 60);
    EXPECT_FALSE(renderer_->lastFrame().covered);
    EXPECT_GT(renderer_->lastFrame().meshes, 20);
    EXPECT_EQ(renderer_->lastFrame().programsMade, 0) << "nothing is left to compile once the cover is gone";
    ASSERT_NE(LevelManager::instance.get(), nullptr);
    for (int frame = 0; frame < 60; ++frame) {
      if (frame == 10) LevelManager::instance->playerAttack();
      rt.tick(1.0f / 60);
      EXPECT_EQ(renderer_->lastFrame().programsMade, 0) << "frame " << frame << " after the cover";
    }
    rt.setDrawCallback(nullptr);
  }
  GameRuntime::shutdown();
}

}  // namespace
}  // namespace engine
