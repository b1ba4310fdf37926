#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiImageMesh.h"

namespace engine {
namespace {

const ScreenRect kRect{100, 200, 200, 100};

std::vector<UiVertex> mesh(const UiImage& image, ScreenRect rect = kRect, float scale = 1, int w = 0, int h = 0) {
  std::vector<UiVertex> out;
  UiImageMesh::build(image, rect, scale, w, h, out);
  return out;
}

bool covers(const std::vector<UiVertex>& tris, float x, float y) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const UiVertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
    auto side = [&](const UiVertex& p, const UiVertex& q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST(UiImageMesh, FillsCoverTheirShareFromTheirOrigin) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside, outside;  // points of the rectangle
  } cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {110, 250}, {160, 250}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {290, 250}, {240, 250}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, {200, 210}, {200, 240}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {200, 290}, {200, 260}},
      // From the bottom, clockwise: the first quarter turn sweeps the lower left.
      {"radial a quarter clockwise from the bottom", FillMethod::Radial360, 0, true, 0.25f, {120, 210}, {280, 210}},
      {"radial a quarter anticlockwise from the bottom", FillMethod::Radial360, 0, false, 0.25f, {280, 210}, {120, 210}},
      {"radial half from the top", FillMethod::Radial360, 2, true, 0.5f, {280, 210}, {180, 295}},
      {"radial half from the left", FillMethod::Radial360, 3, true, 0.5f, {150, 290}, {150, 210}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiImage image;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    const auto tris = mesh(image);
    // Radial fills go by angle; these cases are symmetric, so the area is the same share.
    EXPECT_NEAR(UiImageMesh::area(tris), kRect.width * kRect.height * c.amount, 1);
    EXPECT_TRUE(covers(tris, c.inside.x, c.inside.y));
    EXPECT_FALSE(covers(tris, c.outside.x, c.outside.y));
  }
}

TEST(UiImageMesh, EmptyAndFullFills) {
  UiImage image;
  image.fillMethod = FillMethod::Radial360;
  for (float amount : {0.0f, -1.0f}) {
    image.fillAmount = amount;
    EXPECT_TRUE(mesh(image).empty());
  }
  image.fillAmount = 1.5f;
  EXPECT_NEAR(UiImageMesh::area(mesh(image)), 20000, 0.5f);
  EXPECT_TRUE(mesh(image, {0, 0, 0, 10}).empty()) << "a rectangle of no width";
}

TEST(UiImageMesh, SlicedImagesKeepTheirCornersAtTheBorderSize) {
  UiImage image;
  image.type = ImageType::Sliced;
  image.sliceBorder = 16;  // of a 64 x 64 sprite
  // At half scale the border draws 8 pixels; texture coordinates step at 16/64.
  auto tris = mesh(image, kRect, 0.5f, 64, 64);
  ASSERT_EQ(tris.size(), 9u * 6u);
  EXPECT_NEAR(UiImageMesh::area(tris), 20000, 0.5f);
  std::vector<float> xs, us;
  for (const UiVertex& v : tris) {
    xs.push_back(v.x);
    us.push_back(v.u);
  }
  for (float x : {100.0f, 108.0f, 292.0f, 300.0f}) EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
  for (float u : {0.0f, 0.25f, 0.75f, 1.0f}) EXPECT_NE(std::find(us.begin(), us.end(), u), us.end()) << u;

  // A rectangle thinner than two borders shrinks them to meet in the middle.
  tris = mesh(image, {0, 0, 10, 100}, 1, 64, 64);
  for (const UiVertex& v : tris) EXPECT_TRUE(v.x == 0 || v.x == 5 || v.x == 10) << v.x;

  // A sliced bar filled halfway keeps its left corners and cuts the rest.
  image.fillAmount = 0.5f;
  tris = mesh(image, kRect, 0.5f, 64, 64);
  EXPECT_NEAR(UiImageMesh::area(tris), 10000, 0.5f);
  for (const UiVertex& v : tris) EXPECT_LE(v.x, 200.0f + 1e-3f);
}

// The texture window a mesh shows: the least and greatest u and v of its corners.
struct Window {
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
};
Window windowOf(const std::vector<UiVertex>& tris) {
  Window w;
  for (const UiVertex& v : tris) {
    w.u0 = std::min(w.u0, v.u), w.u1 = std::max(w.u1, v.u);
    w.v0 = std::min(w.v0, v.v), w.v1 = std::max(w.v1, v.v);
  }
  return w;
}

TEST(UiImageMesh, EnvelopeCoversTheRectangleKeepingTheSpritesAspect) {
  // A portrait 540 x 960 background on screens of every shape: the whole rectangle is drawn, one
  // screen pixel spans as many sprite pixels across as up, and the cut is even on both sides.
  const ScreenRect rects[] = {{100, 200, 200, 100} /* wide */, {0, 0, 100, 400} /* tall */,
                              {0, 0, 54, 96} /* the sprite's own shape */, {0, 0, 1280, 720}};
  for (const ScreenRect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.width << " x " << r.height);
    UiImage image;
    image.fit = ImageFit::Envelope;
    const auto tris = mesh(image, r, 1, 540, 960);
    EXPECT_NEAR(UiImageMesh::area(tris), r.width * r.height, 0.5f);
    const Window w = windowOf(tris);
    EXPECT_NEAR((w.u1 - w.u0) * 540 / r.width, (w.v1 - w.v0) * 960 / r.height, 1e-4f) << "not stretched";
    EXPECT_TRUE(std::abs(w.u1 - w.u0 - 1) < 1e-5f || std::abs(w.v1 - w.v0 - 1) < 1e-5f) << "one way shows it all";
    EXPECT_NEAR(w.u0 + w.u1, 1, 1e-5f);
    EXPECT_NEAR(w.v0 + w.v1, 1, 1e-5f);
  }

  // The crop anchor decides where the cut falls: the anchored point of the picture keeps its share
  // of the rectangle (a landscape screen keeps the picture's lower part with (0.5, 0.85)).
  struct Anchored {
    Vec2 anchor;
    float u0, v0;
  };
  const float shownV = (540.0f / 960.0f) / (1280.0f / 720.0f);
  // (Texture v counts up from the sprite's bottom row, the anchor down from its top.)
  for (Anchored a : {Anchored{{0.5f, 0.85f}, 0, (1 - shownV) * 0.15f}, Anchored{{0.5f, 0}, 0, 1 - shownV},
                     Anchored{{0.3f, 1}, 0, 0}, Anchored{{0.5f, 2}, 0, 0}}) {
    UiImage image;
    image.fit = ImageFit::Envelope;
    image.cropAnchor = a.anchor;
    const Window w = windowOf(mesh(image, {0, 0, 1280, 720}, 1, 540, 960));
    EXPECT_NEAR(w.u0, a.u0, 1e-5f) << a.anchor.x << ", " << a.anchor.y;
    EXPECT_NEAR(w.v0, a.v0, 1e-5f) << a.anchor.x << ", " << a.anchor.y;
    EXPECT_NEAR(w.v1 - w.v0, shownV, 1e-5f);
  }

  // A fill cuts the rectangle, not the picture: half a tall envelope ends at the sprite's middle.
  UiImage half;
  half.fit = ImageFit::Envelope;
  half.fillAmount = 0.5f;
  const Window w = windowOf(mesh(half, {0, 0, 100, 400}, 1, 540, 960));
  EXPECT_NEAR(w.u1, 0.5f, 1e-5f);
  EXPECT_NEAR(w.u0, 0.5f - 0.5f * (0.25f / 0.5625f), 1e-5f);

  // Where the sprite's size is unknown, or the image is sliced, the whole sprite stretches.
  for (bool sliced : {false, true}) {
    SCOPED_TRACE(sliced ? "sliced" : "size unknown");
    UiImage image;
    image.fit = ImageFit::Envelope;
    if (sliced) {
      image.type = ImageType::Sliced;
      image.sliceBorder = 16;
    }
    const Window all = windowOf(mesh(image, {0, 0, 1280, 720}, 1, sliced ? 540 : 0, sliced ? 960 : 0));
    EXPECT_FLOAT_EQ(all.u0, 0);
    EXPECT_FLOAT_EQ(all.u1, 1);
    EXPECT_FLOAT_EQ(all.v0, 0);
    EXPECT_FLOAT_EQ(all.v1, 1);
  }
}

}  // namespace
}  // namespace engine
