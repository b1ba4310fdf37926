/*
 * Drives CameraFollow through engine ticks and checks where the camera ends up. init ties it to a
 * target, each tick then places it at the target's position plus a fixed offset, and a
 * LevelManager with isGameOver set halts it. The fixture puts camera and tank in their starting
 * places, which give that offset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameComponents.h"
#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "fx/CameraFollow.h"
#include "level/LevelManager.h"
#include "support/TempDir.h"

using engine::Vec3;

namespace {

class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollowTest() {
    // Clears a manager that an earlier test may have left, before this runtime gets its own data
    // directory.
    GameManager::shutdown();
    rt.setDataDirectory(data.path().string());
    camera.transform().setPosition({1, 8, -6});
    camera.transform().setEulerAngles({35, 0, 0});
    tank.transform().setPosition({1, 0, 0});
  }
  ~CameraFollowTest() override { GameManager::shutdown(); }

  TempDir data;
  // Members are initialised in the order written, and the references below come from rt, so it
  // must stay above them.
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  engine::GameObject& camera = rt.createObject("Camera");
  engine::GameObject& tank = rt.createObject("Tank");
  CameraFollow& follow = camera.addComponent<CameraFollow>();
};

TEST_F(CameraFollowTest, KeepsTheOffsetAndNeverSinksBelowGround) {
  // Called while both still stand where the fixture put them: (1, 8, -6) less (1, 0, 0) gives the
  // offset (0, 8, -6).
  follow.init(&tank);
  const Vec3 offset{0, 8, -6};
  struct Row {
    Vec3 target, camera;
  };
  // A target below ground counts as standing at y 0, so y -4 gives a camera height of 8 and not 4.
  // A height above ground, such as 2.5, is followed to 10.5.
  for (Row row : {Row{{4, 0, 2}, Vec3{4, 0, 2} + offset}, Row{{-3, 2.5f, 7}, Vec3{-3, 2.5f, 7} + offset},
                  Row{{2, -4, 1}, Vec3{2, 0, 1} + offset}, Row{{0, -0.1f, 0}, offset}}) {
    tank.transform().setPosition(row.target);
    rt.tick(0.02f);
    EXPECT_EQ(camera.transform().position(), row.camera) << "target at y " << row.target.y;
  }
  EXPECT_LT(engine::angleBetween(camera.transform().rotation(), engine::Quat::euler(35, 0, 0)), 1e-3f)
      << "the rotation is left alone";
}

TEST_F(CameraFollowTest, IdleUntilInit) {
  tank.transform().setPosition({5, 0, 5});
  rt.tick(0.02f);
  EXPECT_EQ(camera.transform().position(), Vec3(1, 8, -6));
}

TEST_F(CameraFollowTest, StopsFollowingOnceTheLevelIsOver) {
  LevelManager& manager = rt.createObject("Level").addComponent<LevelManager>();
  follow.init(&tank);
  tank.transform().setPosition({3, 0, 0});
  rt.tick(0.02f);
  EXPECT_EQ(camera.transform().position(), Vec3(3, 8, -6));
  manager.isGameOver = true;
  tank.transform().setPosition({6, 0, 4});
  rt.tick(0.02f);
  EXPECT_EQ(camera.transform().position(), Vec3(3, 8, -6));
  manager.isGameOver = false;  // a retry
  rt.tick(0.02f);
  // The camera is at the full offset within a single tick, (6, 0, 4) plus (0, 8, -6), with no
  // gradual catching up.
  EXPECT_EQ(camera.transform().position(), Vec3(6, 8, -2));
}

}  // namespace
