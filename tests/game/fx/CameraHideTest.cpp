/*
 * Tests how objects between the camera and its target are hidden and shown again. CameraHideObject
 * does the hiding for one object, either by switching its renderers off or, with hasAlpha, by
 * lowering the alpha of their materials. CameraHideObjects sits on the camera and, once init has
 * given it a target, decides on each tick which objects the ray to that target meets. The first
 * tests call a single object directly, the later ones move things and run frames, and the last
 * loads a whole scene.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "fx/CameraHideObject.h"
#include "fx/CameraHideObjects.h"

using engine::MeshRenderer;
using engine::Vec3;

namespace {

// A camera at the origin looking down +Z at a target 10 units away, and occluders placed in code:
// a box collider with a renderer whose material starts at alpha 0.7.
class CameraHideTest : public ::testing::Test {
 protected:
  CameraHideTest() {
    registerGameComponents(rt.content().registry());
    target.transform().setPosition({0, 0, 10});
  }

  CameraHideObject& occluder(const std::string& name, Vec3 position, bool hasAlpha = false) {
    engine::GameObject& o = rt.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>();
    o.addComponent<MeshRenderer>().material().color = {0.2f, 0.3f, 0.4f, 0.7f};
    auto& h = o.addComponent<CameraHideObject>();
    h.hasAlpha = hasAlpha;
    // setup shows the object, so the alpha of 0.7 set above is already 1 when a test receives it.
    h.setup();
    return h;
  }
  static MeshRenderer& rendererOf(CameraHideObject& h) { return *h.gameObject().getComponent<MeshRenderer>(); }
  static float alphaOf(CameraHideObject& h) { return rendererOf(h).material().color.a; }
  void frame() { rt.tick(0.02f); }

  // Content comes from the test's own fixtures, where the last test finds its scene.
  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/game/fx/fixtures"};
  engine::GameObject& camera = rt.createObject("Camera");
  engine::GameObject& target = rt.createObject("Tank");
  CameraHideObjects& hiding = camera.addComponent<CameraHideObjects>();
};

TEST_F(CameraHideTest, HidingSwitchesRenderersOffOrFadesEveryMaterial) {
  CameraHideObject& plain = occluder("plain", {5, 0, 0});
  CameraHideObject& faded = occluder("faded", {8, 0, 0}, true);
  // Added after setup has run, so hiding must go through the materials a renderer has at that
  // moment and not a list taken earlier.
  auto& second = rendererOf(faded).materials.emplace_back();
  second.color = {1, 0, 0, 1};
  EXPECT_EQ(alphaOf(plain), 1) << "setup shows: alpha 1 whatever it was";

  plain.hide();
  faded.hide();
  EXPECT_FALSE(rendererOf(plain).enabled());
  EXPECT_EQ(alphaOf(plain), 1);
  EXPECT_TRUE(rendererOf(faded).enabled());
  // Only the alpha drops, to 0.4. The colour stays, and the second material gets the same alpha
  // although it began at 1.
  EXPECT_EQ(rendererOf(faded).materials[0].color, (engine::Color{0.2f, 0.3f, 0.4f, 0.4f}));
  EXPECT_EQ(rendererOf(faded).materials[1].color, (engine::Color{1, 0, 0, 0.4f}));

  // Showing sets alpha to 1 whatever it finds. It neither keeps this 0.9 nor brings back the
  // original 0.7.
  rendererOf(faded).materials[0].color.a = 0.9f;
  faded.show(false);
  plain.show(false);
  EXPECT_TRUE(rendererOf(plain).enabled());
  EXPECT_EQ(rendererOf(faded).materials[0].color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(rendererOf(faded).materials[1].color.a, 1);
}

TEST_F(CameraHideTest, ShowOnAVisibleObjectChangesNothingUnlessForced) {
  CameraHideObject& h = occluder("h", {5, 0, 0}, true);
  // Changes the renderer behind the component's back, so that any write by show becomes visible.
  // The object does not count as hidden, so show(false) returns without touching it, while
  // show(true) writes the shown state regardless.
  rendererOf(h).setEnabled(false);
  rendererOf(h).material().color.a = 0.5f;
  h.show(false);
  EXPECT_FALSE(rendererOf(h).enabled());
  EXPECT_EQ(alphaOf(h), 0.5f);
  h.show(true);
  EXPECT_TRUE(rendererOf(h).enabled());
  EXPECT_EQ(alphaOf(h), 1);
}

TEST_F(CameraHideTest, SetupCollectsTheRenderersEnabledNowOnceOnly) {
  engine::GameObject& tree = rt.createObject("tree");
  auto& trunk = tree.addComponent<MeshRenderer>();
  auto& crown = rt.createObject("crown", &tree).addComponent<MeshRenderer>();
  auto& off = rt.createObject("off", &tree).addComponent<MeshRenderer>();
  // Switched off before setup, so it stays out of the list. Were it collected, the next show would
  // switch on a renderer that was meant to be off.
  off.setEnabled(false);
  auto& h = tree.addComponent<CameraHideObject>();
  h.setup();
  ASSERT_EQ(h.renderers.size(), 2u);
  // The object's own renderer comes first, then those of its children.
  EXPECT_EQ(h.renderers[0].get(), &trunk);
  EXPECT_EQ(h.renderers[1].get(), &crown);
  h.hide();
  EXPECT_FALSE(crown.enabled());
  h.setup();  // already set up: the list stays, the object is shown
  EXPECT_EQ(h.renderers.size(), 2u);
  EXPECT_TRUE(crown.enabled());
  EXPECT_FALSE(off.enabled());
}

TEST_F(CameraHideTest, OccludersAreHiddenWhileTheRayMeetsThem) {
  CameraHideObject& near = occluder("near", {0, 0, 3}, true);
  CameraHideObject& far = occluder("far", {0, 0, 6});
  // Three units to the side of the ray along z, so it must stay visible throughout.
  CameraHideObject& aside = occluder("aside", {3, 0, 6});
  frame();
  EXPECT_EQ(alphaOf(near), 1) << "idle until init";

  hiding.init(&target.transform());
  frame();
  EXPECT_EQ(alphaOf(near), 0.4f);
  EXPECT_FALSE(rendererOf(far).enabled());
  EXPECT_TRUE(rendererOf(aside).enabled());

  // Hit again: hidden once, not again (an alpha changed meanwhile stays).
  rendererOf(near).material().color.a = 0.9f;
  // Hiding happens on the change from not hit to hit. Repeating it in each frame would put the
  // alpha back to 0.4.
  frame();
  EXPECT_EQ(alphaOf(near), 0.9f);

  // The first frame it is not hit, it is shown again; the other stays hidden.
  near.transform().setPosition({0, 5, 3});
  // Five units up, the near object has left the ray while the far one is still on it, so the two
  // have to be tracked separately.
  frame();
  EXPECT_EQ(alphaOf(near), 1);
  EXPECT_FALSE(rendererOf(far).enabled());

  // A ray that meets nothing shows everything.
  target.transform().setPosition({0, 0, 1});
  // The ray ends at the target. With the target at z 1, the object at z 6 lies beyond it and no
  // longer blocks the view.
  frame();
  EXPECT_TRUE(rendererOf(far).enabled());

  // An occluder destroyed while hidden is simply forgotten.
  target.transform().setPosition({0, 0, 10});
  frame();
  EXPECT_FALSE(rendererOf(far).enabled());
  // The reference far must not be used after this, so the checks that follow look only at the
  // other objects.
  rt.destroy(&far.gameObject());
  frame();
  EXPECT_EQ(alphaOf(near), 1);
  EXPECT_TRUE(rendererOf(aside).enabled());
  // The hiding goes on for what stands there now, and shows it again when the ray leaves it.
  CameraHideObject& again = occluder("again", {0, 0, 6});
  frame();
  EXPECT_FALSE(rendererOf(again).enabled());
  target.transform().setPosition({0, 0, 1});
  frame();
  EXPECT_TRUE(rendererOf(again).enabled());
  EXPECT_EQ(alphaOf(near), 1);
}

TEST_F(CameraHideTest, LevelCameraWiresTheCameraFromTheScene) {
  ASSERT_TRUE(rt.loadSceneNow("CameraRig"));
  engine::GameObject* tank = rt.find("Tank");
  // This local hides the fixture's member of the same name: the checks below concern the camera
  // found after the scene has loaded.
  engine::GameObject* camera = rt.find("Camera");
  engine::GameObject* wall = rt.find("Wall");
  ASSERT_TRUE(tank && camera && wall);
  rt.tick(0.02f);
  EXPECT_FALSE(wall->getComponent<MeshRenderer>()->enabled()) << "between the camera and the tank";
  EXPECT_TRUE(rt.find("Shed")->getComponent<MeshRenderer>()->enabled());
  tank->transform().setPosition({4, -1, 20});
  rt.tick(0.02f);
  // With the tank's y of -1 counted as ground level, this is an offset of (0, 6, -8). The move
  // also takes the wall off the line of sight, so following and hiding are both seen to work.
  EXPECT_EQ(camera->transform().position(), Vec3(4, 6, 12));
  EXPECT_TRUE(wall->getComponent<MeshRenderer>()->enabled());
}

}  // namespace
