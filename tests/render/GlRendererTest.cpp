#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

const char* kFixtures = KESTRAVA_SOURCE_DIR "/tests/render/fixtures";

struct Rgb {
  int r, g, b;
};

Rgb at(const Image& image, int x, int yFromTop) {
  const std::uint8_t* p = image.pixel(x, yFromTop);
  return {p[0], p[1], p[2]};
}

std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool near(Rgb c, Rgb expected, int tolerance = 3) {
  return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
         std::abs(c.b - expected.b) <= tolerance;
}

GameObject& addCamera(Runtime& rt, Color background = {0, 0, 0, 1}) {
  GameObject& camera = rt.createObject("Camera");
  camera.addComponent<Camera>().backgroundColor = background;
  return camera;
}

MeshRenderer& addMesh(Runtime& rt, const std::string& mesh, Vec3 position, Material material) {
  GameObject& object = rt.createObject(mesh);
  object.transform().setPosition(position);
  auto& renderer = object.addComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {material};
  return renderer;
}

Material unlit(Color color) {
  Material m;
  m.color = color;
  m.unlit = true;
  return m;
}

TEST_F(RenderTest, FixtureBoxCoversTheCentreAndNothingElse) {
  Runtime rt(kFixtures);
  ASSERT_TRUE(rt.loadSceneNow("Scenes/BoxInFront"));
  ASSERT_NE(rt.findFirst<Light>(), nullptr);
  EXPECT_EQ(rt.findFirst<Light>()->type, LightType::Directional) << "content names the kind \"lightType\"";
  rt.tick(1.0f / 60);
  Image image = draw(rt);

  // Lit red: red dominates wherever the box is, whichever face.
  for (auto [x, y] : {std::pair{32, 48}, {27, 44}, {37, 52}}) {
    Rgb c = at(image, x, y);
    EXPECT_GT(c.r, 90) << x << "," << y << " " << describe(c);
    EXPECT_LT(c.g, c.r / 2) << x << "," << y << " " << describe(c);
    EXPECT_LT(c.b, c.r / 2) << x << "," << y << " " << describe(c);
  }
  // The camera's background everywhere the box is not.
  for (auto [x, y] : {std::pair{2, 2}, {61, 93}, {32, 10}, {32, 85}, {5, 48}, {58, 48}}) {
    EXPECT_TRUE(near(at(image, x, y), {0, 0, 255})) << x << "," << y << " " << describe(at(image, x, y));
  }
  EXPECT_EQ(renderer_->lastFrame().meshes, 1);
}

TEST_F(RenderTest, AWindowWiderThanTheCamerasLimitShowsTheSceneInACentredBand) {
  for (float limit : {0.0f, 0.5f}) {
    Runtime rt(kFixtures);
    addCamera(rt, {0, 0, 1, 1}).getComponent<Camera>()->maxAspect = limit;
    addMesh(rt, "quad", {0, 0, 2}, unlit({1, 0, 0, 1})).transform().setLocalScale({20, 20, 1});
    Image image = draw(rt);
    // 64 x 96 is 0.67 wide to 1 high: a limit of 0.5 leaves a band 48 wide, from x 8 to 56.
    EXPECT_TRUE(near(at(image, 32, 48), {255, 0, 0})) << limit << " " << describe(at(image, 32, 48));
    EXPECT_TRUE(near(at(image, 10, 48), {255, 0, 0})) << limit << " " << describe(at(image, 10, 48));
    EXPECT_TRUE(near(at(image, 2, 48), limit > 0 ? Rgb{0, 0, 255} : Rgb{255, 0, 0})) << limit << " " << describe(at(image, 2, 48));
    EXPECT_TRUE(near(at(image, 61, 48), limit > 0 ? Rgb{0, 0, 255} : Rgb{255, 0, 0})) << limit << " " << describe(at(image, 61, 48));
  }
}

TEST_F(RenderTest, WithoutACameraTheFrameIsSky) {
  Runtime rt(kFixtures);
  addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1}));
  GameObject& camera = addCamera(rt);
  camera.getComponent<Camera>()->setEnabled(false);
  Image image = draw(rt);
  Color sky = Camera{}.backgroundColor;
  Rgb expected{int(std::lround(sky.r * 255)), int(std::lround(sky.g * 255)), int(std::lround(sky.b * 255))};
  EXPECT_TRUE(near(at(image, 32, 48), expected)) << describe(at(image, 32, 48));
  EXPECT_EQ(renderer_->lastFrame().meshes, 0);
}

// Where things land on screen: +X right, +Y up, +Z away; rotations, parents and mirroring keep the
// box visible (a wrong winding would cull it).
TEST_F(RenderTest, PlacesEveryMeshWhereTheCameraSeesIt) {
  struct Case {
    const char* name;
    std::string mesh;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    int x, y;  // pixel that must be covered, from the top-left
  } cases[] = {
      {"box right", "box", {1.2f, 0, 5}, {}, {1, 1, 1}, 52, 48},
      {"box up", "box", {0, 1.5f, 5}, {}, {1, 1, 1}, 32, 20},
      {"box turned", "box", {0, 0, 5}, {30, 45, 10}, {1, 1, 1}, 32, 48},
      {"box mirrored", "box", {0, 0, 5}, {0, 20, 0}, {-1, 1, 1}, 32, 48},
      {"sphere", "sphere", {0, 0, 4}, {}, {1, 1, 1}, 32, 48},
      {"cylinder", "cylinder", {0, 0, 4}, {}, {1, 1, 1}, 32, 48},
      {"cone", "cone", {0, 0, 4}, {}, {1, 1, 1}, 32, 52},
      {"wheel", "wheel", {0, 0, 4}, {0, 90, 0}, {1, 1, 1}, 32, 48},
      {"plane seen from above", "plane", {0, -1, 4}, {-60, 0, 0}, {3, 1, 3}, 32, 48},
      {"quad", "quad", {0, 0, 3}, {}, {1, 1, 1}, 32, 48},
      {"quad from behind", "quad", {0, 0, 3}, {0, 180, 0}, {1, 1, 1}, 32, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt(kFixtures);
    addCamera(rt);
    GameObject& object = addMesh(rt, c.mesh, c.position, unlit({0, 1, 0, 1})).gameObject();
    object.transform().setLocalEulerAngles(c.euler);
    object.transform().setLocalScale(c.scale);
    Image image = draw(rt);
    EXPECT_TRUE(near(at(image, c.x, c.y), {0, 255, 0})) << describe(at(image, c.x, c.y));
    // The mirrored half of the screen stays empty.
    if (c.position.x > 0) {
      EXPECT_TRUE(near(at(image, 64 - c.x, c.y), {0, 0, 0}));
    }
    if (c.position.y > 0) {
      EXPECT_TRUE(near(at(image, c.x, 96 - c.y), {0, 0, 0}));
    }
  }
}

TEST_F(RenderTest, ChildrenFollowTheirParentsTransform) {
  Runtime rt(kFixtures);
  addCamera(rt);
  GameObject& parent = rt.createObject("Parent");
  parent.transform().setPosition({0, 0, 5});
  parent.transform().setLocalEulerAngles({0, 0, 90});  // the child's +X becomes +Y
  MeshRenderer& child = addMesh(rt, "box", {}, unlit({0, 1, 0, 1}));
  child.transform().setParent(&parent.transform(), false);
  child.transform().setLocalPosition({1.5f, 0, 0});
  Image image = draw(rt);
  EXPECT_TRUE(near(at(image, 32, 20), {0, 255, 0})) << describe(at(image, 32, 20));
  EXPECT_TRUE(near(at(image, 52, 48), {0, 0, 0})) << describe(at(image, 52, 48));
}

TEST_F(RenderTest, HiddenRenderersAreNotDrawn) {
  Runtime rt(kFixtures);
  addCamera(rt);
  MeshRenderer& disabled = addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1}));
  disabled.setEnabled(false);
  addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1})).gameObject().setActive(false);
  addMesh(rt, "box", {0, 0, -5}, unlit({1, 0, 0, 1}));  // behind the camera
  Image image = draw(rt);
  EXPECT_TRUE(near(at(image, 32, 48), {0, 0, 0})) << describe(at(image, 32, 48));
  EXPECT_EQ(renderer_->lastFrame().meshes, 0);
  EXPECT_EQ(renderer_->lastFrame().culled, 1);
}

// A frame counts as unchanged only while nothing it shows changes: each change below makes the next
// frame new, and the one after it (the same again) unchanged; the first two frames always draw.
TEST_F(RenderTest, AFrameIsUnchangedUntilWhatItShowsChanges) {
  Runtime rt(kFixtures);
  GameObject& camera = addCamera(rt);
  MeshRenderer& box = addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1}));
  Light& light = rt.createObject("Light").addComponent<Light>();
  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& picture = rt.createObject("Picture", &canvas);
  picture.addComponent<RectTransform>().sizeDelta = {200, 200};
  UiImage& image = picture.addComponent<UiImage>();
  auto unchanged = [&] {
    const bool same = renderer_->frameUnchanged(rt, kWidth, kHeight);
    draw(rt);
    return same;
  };
  EXPECT_FALSE(unchanged());
  EXPECT_FALSE(unchanged()) << "the second frame is the first smoothed one";
  EXPECT_TRUE(unchanged());
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a mesh moves", [&] { box.transform().setPosition({0.1f, 0, 5}); }},
      {"a material's colour", [&] { box.material().color = {0, 1, 0, 1}; }},
      {"a texture scrolls", [&] { box.material().textureOffset = {0.25f, 0}; }},
      {"a mesh is hidden", [&] { box.setEnabled(false); }},
      {"the camera moves", [&] { camera.transform().setPosition({0, 0.5f, 0}); }},
      {"a light dims", [&] { light.intensity = 0.5f; }},
      {"a canvas image's colour", [&] { image.color = {0, 0, 1, 1}; }},
      {"a canvas image's size", [&] { picture.getComponent<RectTransform>()->sizeDelta = {100, 200}; }},
      {"a canvas image goes", [&] { picture.setActive(false); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_FALSE(unchanged()) << c.what;
    EXPECT_TRUE(unchanged()) << c.what << ", then nothing more";
  }
}

// The colour a material gives a quad that fills the centre of the view, over a black background.
TEST_F(RenderTest, MaterialsShadeAsConfigured) {
  auto transparentWhite = unlit({1, 1, 1, 0.5f});
  transparentWhite.transparent = true;
  auto opaqueHalfAlpha = unlit({1, 1, 1, 0.5f});  // alpha only counts when transparent
  auto glowing = unlit({0.2f, 0, 0, 1});
  glowing.emission = {0, 0.4f, 0, 1};
  struct Case {
    const char* name;
    Material material;
    Rgb expected;
    int tolerance;
  } cases[] = {
      {"unlit colour is exact", unlit({0.2f, 0.6f, 1, 1}), {51, 153, 255}, 2},
      {"transparent blends by alpha", transparentWhite, {128, 128, 128}, 3},
      {"opaque ignores alpha", opaqueHalfAlpha, {255, 255, 255}, 2},
      {"emission adds after lighting", glowing, {51, 102, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt(kFixtures);
    addCamera(rt);
    addMesh(rt, "quad", {0, 0, 2}, c.material);
    Image image = draw(rt);
    EXPECT_TRUE(near(at(image, 32, 48), c.expected, c.tolerance)) << describe(at(image, 32, 48));
  }
}

TEST_F(RenderTest, LightsBrightenLitSurfaces) {
  auto brightness = [&](bool sun, bool flash) {
    Runtime rt(kFixtures);
    addCamera(rt);
    Material grey;
    grey.color = {0.5f, 0.5f, 0.5f, 1};
    addMesh(rt, "quad", {0, 0, 3}, grey).transform().setLocalScale({4, 4, 1});
    GameObject& sunObject = rt.createObject("Sun");
    auto& sunLight = sunObject.addComponent<Light>();
    sunLight.type = LightType::Directional;
    sunLight.setEnabled(sun);
    sunObject.transform().setEulerAngles({0, 180, 0});  // shining from behind the quad towards the camera
    GameObject& flashObject = rt.createObject("Flash");
    flashObject.transform().setPosition({0, 0, 2});
    auto& flashLight = flashObject.addComponent<Light>();
    flashLight.color = {1, 0.5f, 0, 1};
    flashLight.intensity = 2;
    flashLight.range = 5;
    flashLight.setEnabled(flash);
    return at(draw(rt), 32, 48);
  };
  Rgb dark = brightness(true, false);   // a sun lighting the far side: ambient only
  Rgb flash = brightness(true, true);
  Rgb sunlit = brightness(false, false);  // no sun in the scene: the default light from the front
  EXPECT_GT(flash.r, dark.r + 40) << describe(dark) << " " << describe(flash);
  EXPECT_GT(flash.r, flash.b + 40) << describe(flash);
  EXPECT_GT(sunlit.g, dark.g + 20) << describe(dark) << " " << describe(sunlit);
}

// An orange flash over grass warms it: the lit grass turns towards the flash's orange, never to a
// lime green brighter in green than the flash itself is.
TEST_F(RenderTest, OrangeFlashesWarmGreenSurfaces) {
  auto lit = [&](bool flash) {
    Runtime rt(kFixtures);
    addCamera(rt);
    Material grass;
    grass.color = {0.36f, 0.56f, 0.28f, 1};
    addMesh(rt, "quad", {0, 0, 3}, grass).transform().setLocalScale({4, 4, 1});
    GameObject& flashObject = rt.createObject("Flash");
    flashObject.transform().setPosition({0, 0, 2});
    auto& light = flashObject.addComponent<Light>();
    light.color = {1, 0.6f, 0.28f, 1};
    light.intensity = 1.5f;
    light.range = 6;
    light.setEnabled(flash);
    return at(draw(rt), 32, 48);
  };
  Rgb plain = lit(false), flashed = lit(true);
  EXPECT_GT(flashed.r, plain.r + 40) << describe(plain) << " " << describe(flashed);
  // Where it shines the grass reads orange-warm: at least as red as green.
  EXPECT_GE(flashed.r, flashed.g) << describe(plain) << " " << describe(flashed);
  EXPECT_GT(flashed.r - plain.r, flashed.g - plain.g) << describe(plain) << " " << describe(flashed);
}

// quadrants.png: red top-left, green top-right, blue bottom-left, white bottom-right.
TEST_F(RenderTest, TexturesKeepTheirOrientationOffsetAndTiling) {
  struct Case {
    const char* name;
    Vec2 offset, tiling;
    Rgb topLeft, bottomRight;
  } cases[] = {
      {"as drawn", {0, 0}, {1, 1}, {255, 0, 0}, {255, 255, 255}},
      {"offset by half across", {0.5f, 0}, {1, 1}, {0, 255, 0}, {0, 0, 255}},
      {"offset by half up", {0, 0.5f}, {1, 1}, {0, 0, 255}, {0, 255, 0}},
      {"tiled twice", {0, 0}, {2, 2}, {255, 0, 0}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt(kFixtures);
    addCamera(rt);
    Material m = unlit({1, 1, 1, 1});
    m.texture = "Sprites/quadrants";
    m.textureOffset = c.offset;
    m.textureScale = c.tiling;
    // A quad filling a 40 x 40 pixel square in the middle of the view.
    float depth = 2;
    float side = 40.0f / 96.0f * 2 * depth * std::tan(30.0f * 3.14159265f / 180);
    addMesh(rt, "quad", {0, 0, depth}, m).transform().setLocalScale({side, side, 1});
    Image image = draw(rt);
    // Sample a quarter of a tile in from the corners, away from the filtered seams.
    int quarter = c.tiling.x > 1 ? 5 : 10;
    Rgb tl = at(image, 12 + quarter, 28 + quarter), br = at(image, 52 - quarter, 68 - quarter);
    EXPECT_TRUE(near(tl, c.topLeft, 4)) << describe(tl);
    EXPECT_TRUE(near(br, c.bottomRight, 4)) << describe(br);
  }
  Runtime rt(kFixtures);
  addCamera(rt);
  Material missing = unlit({1, 1, 1, 1});
  missing.texture = "Sprites/none";
  addMesh(rt, "quad", {0, 0, 2}, missing);
  draw(rt);
  draw(rt);
  EXPECT_EQ(rt.log().lines().size(), 1u) << "a missing picture is reported once";
}

TEST_F(RenderTest, DrawOrderFollowsTheRenderQueueThenDistance) {
  // Two transparent quads at the same spot with different queues: the higher queue is drawn last.
  auto centre = [&](int redQueue, int greenQueue, float redDepth, float greenDepth) {
    Runtime rt(kFixtures);
    addCamera(rt);
    Material red = unlit({1, 0, 0, 0.5f}), green = unlit({0, 1, 0, 0.5f});
    red.transparent = green.transparent = true;
    red.renderQueue = redQueue;
    green.renderQueue = greenQueue;
    addMesh(rt, "quad", {0, 0, redDepth}, red);
    addMesh(rt, "quad", {0, 0, greenDepth}, green);
    return at(draw(rt), 32, 48);
  };
  Rgb greenOnTop = centre(3000, 3001, 2, 2.5f);
  Rgb redOnTop = centre(3001, 3000, 2.5f, 2);
  Rgb nearerOnTop = centre(3000, 3000, 2.5f, 2);  // same queue: far to near, green nearer
  EXPECT_GT(greenOnTop.g, greenOnTop.r) << describe(greenOnTop);
  EXPECT_GT(redOnTop.r, redOnTop.g) << describe(redOnTop);
  EXPECT_GT(nearerOnTop.g, nearerOnTop.r) << describe(nearerOnTop);
}

TEST_F(RenderTest, ParticlesAreDrawnAsSoftSprites) {
  Runtime rt(kFixtures);
  addCamera(rt);
  GameObject& emitter = rt.createObject("Sparks");
  emitter.transform().setPosition({0, 0, 3});
  auto& particles = emitter.addComponent<ParticleSystem>();
  particles.main.playOnAwake = false;
  particles.main.startSpeed = RandomRange{0};
  particles.main.startSize = RandomRange{1.5f};
  particles.main.startColor = RandomColor{Color{1, 0.5f, 0, 1}};
  particles.shape.enabled = false;
  particles.emit(1);
  Image image = draw(rt);
  Rgb centre = at(image, 32, 48), rim = at(image, 32 + 14, 48);
  EXPECT_TRUE(near(centre, {255, 128, 0}, 12)) << describe(centre);
  EXPECT_LT(rim.r, centre.r - 60) << "the sprite fades towards its edge " << describe(rim);
  EXPECT_TRUE(near(at(image, 2, 2), {0, 0, 0}));
  EXPECT_EQ(renderer_->lastFrame().particles, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A white square turned on black, without multisampling: plain, its edges are stair steps of pure
// black and white; smoothed (from the second frame on), they get in-between shades while flat areas
// keep their exact colour.
TEST_F(RenderTest, EdgeSmoothingSoftensEdgesAndLeavesFlatAreasAlone) {
  GlOffscreenTarget plainTarget(kWidth, kHeight, 0);
  auto picture = [&](bool smoothing) {
    Runtime rt(kFixtures);
    addCamera(rt);
    MeshRenderer& square = addMesh(rt, "quad", {0, 0, 3}, unlit({1, 1, 1, 1}));
    square.transform().setEulerAngles({0, 0, 30});
    renderer_->setEdgeSmoothing(smoothing);
    plainTarget.bind();
    renderer_->drawFrame(rt, kWidth, kHeight);  // the first frame is never smoothed
    renderer_->drawFrame(rt, kWidth, kHeight);
    Image image = plainTarget.readPixels();
    GlOffscreenTarget::unbind();
    return image;
  };
  auto inBetween = [](const Image& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (int r = at(image, x, y).r; r > 20 && r < 235) ++count;
    return count;
  };
  Image plain = picture(false), smoothed = picture(true);
  EXPECT_EQ(inBetween(plain), 0);
  EXPECT_GT(inBetween(smoothed), 40) << "the square's four edges are softened";
  for (auto [x, y] : {std::pair{32, 48}, {2, 2}, {61, 93}}) {
    EXPECT_TRUE(near(at(smoothed, x, y), at(plain, x, y), 0)) << x << "," << y << " " << describe(at(smoothed, x, y));
  }
}

// The smoothing only visits the tiles where the scene may have edges; the rest is copied. Whatever
// it skips must be what the filter would have left alone: the smoothed picture equals the filter
// worked out on the CPU over the whole of the plain one (ground seen to the horizon, small and
// large boxes cut by the picture's edges, round shapes).
TEST_F(RenderTest, EdgeSmoothingSkipsOnlyWhatItWouldNotChange) {
  constexpr int w = 180, h = 320;
  GlOffscreenTarget plainTarget(w, h, 0);
  auto picture = [&](bool smoothing) {
    Runtime rt(kFixtures);
    GameObject& camera = addCamera(rt, {0.53f, 0.75f, 0.92f, 1});
    camera.transform().setPosition({0, 8, -10});
    camera.transform().setEulerAngles({30, 10, 0});
    GameObject& sun = rt.createObject("Sun");
    sun.addComponent<Light>().type = LightType::Directional;
    sun.transform().setEulerAngles({50, -30, 0});
    Material grass, grey, red;
    grass.color = {0.36f, 0.55f, 0.25f, 1};
    grey.color = {0.75f, 0.75f, 0.72f, 1};
    red.color = {0.8f, 0.1f, 0.1f, 1};
    addMesh(rt, "plane", {0, 0, 30}, grass).transform().setLocalScale({24, 1, 120});
    MeshRenderer& kerb = addMesh(rt, "box", {0, 0.05f, 4}, grey);
    kerb.transform().setLocalScale({130, 0.1f, 0.25f});
    kerb.transform().setEulerAngles({0, -20, 0});
    addMesh(rt, "box", {-1, 0.5f, 2}, red).transform().setEulerAngles({0, 25, 0});
    addMesh(rt, "cylinder", {2, 0.5f, 6}, grey);
    addMesh(rt, "sphere", {-3, 1, 14}, red).transform().setLocalScale({2, 2, 2});
    rt.tick(1.0f / 60);
    renderer_->setEdgeSmoothing(smoothing);
    plainTarget.bind();
    renderer_->drawFrame(rt, w, h);
    renderer_->drawFrame(rt, w, h);
    Image image = plainTarget.readPixels();
    GlOffscreenTarget::unbind();
    return image;
  };
  Image plain = picture(false), smoothed = picture(true);
  EXPECT_LT(renderer_->lastFrame().smoothed, 0.9f) << "the flat middle of the ground is left out";
  auto channel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
    return plain.pixel(x, y)[c] / 255.0f;
  };
  auto luma = [&](int x, int y) { return 0.299f * channel(x, y, 0) + 0.587f * channel(x, y, 1) + 0.114f * channel(x, y, 2); };
  int changed = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float l[4] = {luma(x - 1, y), luma(x + 1, y), luma(x, y - 1), luma(x, y + 1)};
      const float range = std::max({l[0], l[1], l[2], l[3]}) - std::min({l[0], l[1], l[2], l[3]});
      const float t = std::clamp((range - 0.03f) / 0.12f, 0.0f, 1.0f), amount = t * t * (3 - 2 * t);
      if (amount > 0) ++changed;
      for (int c = 0; c < 3; ++c) {
        const float around = (channel(x - 1, y, c) + channel(x + 1, y, c) + channel(x, y - 1, c) +
                              channel(x, y + 1, c) + 2 * channel(x, y, c)) / 6;
        const float expected = (channel(x, y, c) + (around - channel(x, y, c)) * amount) * 255;
        ASSERT_NEAR(smoothed.pixel(x, y)[c], expected, 2.0) << x << "," << y << " channel " << c;
      }
    }
  EXPECT_GT(changed, 200) << "the scene has edges to smooth";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A canvas image over the whole screen at full alpha, of an opaque colour or picture (a loading
// cover), hides the scene: the scene is not drawn. From the cover's second frame on, one draw of
// each kind the scene has (mesh program with its blending and texture, particles' blending and
// texture, the smoothing) is made behind it, once, so that their shaders are ready when it lifts.
TEST_F(RenderTest, AnOpaqueCoverHidesTheSceneAndItsKindsOfDrawAreMadeBehindItOnce) {
  Runtime rt(kFixtures);
  addCamera(rt);
  addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1}));
  addMesh(rt, "box", {1, 0, 6}, unlit({1, 0, 0, 1}));  // the same kind as the first
  GameObject& emitter = rt.createObject("Sparks");
  emitter.transform().setPosition({0, 0, 3});
  emitter.addComponent<ParticleSystem>().main.playOnAwake = false;
  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& cover = rt.createObject("Cover", &canvas);
  auto& rect = cover.addComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  cover.addComponent<UiImage>().color = {0, 1, 0, 1};
  renderer_->setEdgeSmoothing(true);

  Image first = draw(rt);
  EXPECT_TRUE(renderer_->lastFrame().covered);
  EXPECT_EQ(renderer_->lastFrame().meshes, 0);
  EXPECT_EQ(renderer_->lastFrame().warmed, 0) << "the cover's first frame only shows it";
  EXPECT_TRUE(near(at(first, 32, 48), {0, 255, 0}, 0)) << describe(at(first, 32, 48));
  // Behind the cover, frame after frame (the frames are drawn although nothing moved) until all is
  // ready: the box's kind, the particles' and the smoothing, each once.
  int warmed = 0;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_FALSE(renderer_->frameUnchanged(rt, kWidth, kHeight) && warmed < 3) << "frame " << frame;
    Image behind = draw(rt);
    EXPECT_TRUE(near(at(behind, 32, 48), {0, 255, 0}, 0)) << "frame " << frame << " " << describe(at(behind, 32, 48));
    EXPECT_EQ(renderer_->lastFrame().meshes, 0);
    warmed += renderer_->lastFrame().warmed;
  }
  EXPECT_EQ(warmed, 3);
  EXPECT_TRUE(renderer_->frameUnchanged(rt, kWidth, kHeight)) << "nothing is left to make ready";

  cover.setActive(false);
  Image uncovered = draw(rt);
  EXPECT_FALSE(renderer_->lastFrame().covered);
  EXPECT_EQ(renderer_->lastFrame().meshes, 2);
  EXPECT_TRUE(near(at(uncovered, 32, 48), {255, 0, 0}, 8)) << describe(at(uncovered, 32, 48));
}

TEST_F(RenderTest, OnlyAnOpaqueImageOverTheWholeScreenHidesTheScene) {
  struct Case {
    const char* what;
    std::function<void(GameObject& cover, RectTransform& rect, UiImage& image)> set;
    bool hides;
  } cases[] = {
      {"an opaque colour", [](GameObject&, RectTransform&, UiImage&) {}, true},
      {"an opaque picture", [](GameObject&, RectTransform&, UiImage& image) { image.sprite = "Sprites/quadrants"; }, true},
      {"a larger rectangle", [](GameObject&, RectTransform& rect, UiImage&) { rect.sizeDelta = {40, 40}; }, true},
      {"a colour not quite opaque", [](GameObject&, RectTransform&, UiImage& image) { image.color.a = 0.99f; }, false},
      {"a faded group", [](GameObject& cover, RectTransform&, UiImage&) { cover.addComponent<CanvasGroup>().alpha = 0.5f; }, false},
      {"a picture with clear pixels", [](GameObject&, RectTransform&, UiImage& image) { image.sprite = "Sprites/halfClear"; }, false},
      {"a rectangle short of the top", [](GameObject&, RectTransform& rect, UiImage&) { rect.anchorMax = {1, 0.95f}; }, false},
      {"half filled", [](GameObject&, RectTransform&, UiImage& image) { image.fillAmount = 0.5f; }, false},
      {"a disabled image", [](GameObject&, RectTransform&, UiImage& image) { image.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    Runtime rt(kFixtures);
    addCamera(rt);
    addMesh(rt, "box", {0, 0, 5}, unlit({1, 0, 0, 1}));
    GameObject& canvas = rt.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& cover = rt.createObject("Cover", &canvas);
    auto& rect = cover.addComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    UiImage& image = cover.addComponent<UiImage>();
    image.color = {0, 1, 0, 1};
    c.set(cover, rect, image);
    draw(rt);
    EXPECT_EQ(renderer_->lastFrame().covered, c.hides) << c.what;
    EXPECT_EQ(renderer_->lastFrame().meshes, c.hides ? 0 : 1) << c.what;
  }
}

}  // namespace
}  // namespace engine
