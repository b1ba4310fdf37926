/*
 * Measures how far CameraShake turns the camera away from its resting rotation after a kick. Rig
 * sets up a camera at rest, and run() advances it at 60 frames a second and returns the angle for
 * each frame. The tests use these angles to check the size of a shake, its end at exact rest,
 * which of two kicks wins, and that equal kicks give equal motion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "fx/CameraShake.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The members build on one another from top to bottom: the object needs the runtime and the
// components need the object.
struct Rig {
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/content"};
  engine::GameObject& object = rt.createObject("Camera");
  engine::Camera& camera = object.addComponent<engine::Camera>();
  CameraShake& shake = object.addComponent<CameraShake>();
  const Quat rest = Quat::euler(36, 0, 0);

  Rig(float fieldOfView) {
    camera.fieldOfView = fieldOfView;
    object.transform().setPosition({0, 14, -9});
    object.transform().setRotation(rest);
    // One frame passes in the resting pose, so a kick never falls on the very first tick.
    rt.tick(1.0f / 60);
  }
  // The angle away from the resting rotation, frame by frame, for `seconds`.
  std::vector<float> run(float seconds) {
    std::vector<float> angles;
    // The frame count is cut to a whole number, so 0.5 seconds gives 30 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      rt.tick(1.0f / 60);
      angles.push_back(engine::angleBetween(object.transform().rotation(), rest));
    }
    return angles;
  }
};

TEST(CameraShake, AKickTurnsTheViewByItsShareOfTheViewAndComesBackToRest) {
  struct Case {
    float share, seconds, fieldOfView;
  };
  // The boss kick appears at two fields of view because the angle must scale with the view: at 30
  // degrees, the same share may turn the camera only half as far as at 60.
  for (Case c : {Case{CameraShake::kShotShare, CameraShake::kShotSeconds, 60},
                 Case{CameraShake::kExplosionShare, CameraShake::kExplosionSeconds, 60},
                 Case{CameraShake::kBossShare, CameraShake::kBossSeconds, 60},
                 Case{CameraShake::kBossShare, CameraShake::kBossSeconds, 30}}) {
    Rig rig(c.fieldOfView);
    rig.shake.kick(c.share, c.seconds);
    // Runs a tenth of a second past the end of the shake, so the last angle is taken at rest.
    const std::vector<float> angles = rig.run(c.seconds + 0.1f);
    const float largest = *std::max_element(angles.begin(), angles.end());
    // A share of the view's height, as an angle through the field of view (three axes at most).
    EXPECT_GT(largest, 0.4f * c.share * c.fieldOfView) << c.share << " of " << c.fieldOfView;
    // A share of 0.1 at 60 degrees, for instance, has to peak between 2.4 and 9 degrees. The band
    // is wide because the peak depends on how the axes combine and on where the frames fall.
    EXPECT_LT(largest, 1.5f * c.share * c.fieldOfView) << c.share << " of " << c.fieldOfView;
    EXPECT_LT(angles.back(), 1e-3f) << "back to rest after " << c.seconds << " s";
    EXPECT_EQ(rig.shake.strength(), 0);
    EXPECT_EQ(rig.object.transform().position(), Vec3(0, 14, -9)) << "only the rotation moves";
  }
}

TEST(CameraShake, AWeakerKickLeavesAStrongerShakeAloneAndTheSameKicksShakeTheSameWay) {
  Rig strong(60), again(60);
  strong.shake.kick(CameraShake::kBossShare, CameraShake::kBossSeconds);
  again.shake.kick(CameraShake::kBossShare, CameraShake::kBossSeconds);
  strong.run(0.1f);
  again.run(0.1f);
  const float before = strong.shake.strength();
  strong.shake.kick(CameraShake::kShotShare, CameraShake::kShotSeconds);
  again.shake.kick(CameraShake::kShotShare, CameraShake::kShotSeconds);
  // The weaker kick is dropped entirely: it neither adds to the strength nor replaces it.
  EXPECT_EQ(strong.shake.strength(), before);
  // Compares the angles for exact equality, so a shake may not draw on a clock or on random state
  // shared between cameras.
  EXPECT_EQ(strong.run(0.5f), again.run(0.5f));
  // A stronger kick takes over a weaker shake.
  Rig weak(60);
  weak.shake.kick(CameraShake::kShotShare, CameraShake::kShotSeconds);
  weak.shake.kick(CameraShake::kExplosionShare, CameraShake::kExplosionSeconds);
  // No frame runs between the two kicks, so a stronger kick sets its full strength at once.
  EXPECT_EQ(weak.shake.strength(), CameraShake::kExplosionShare);
}

}  // namespace
