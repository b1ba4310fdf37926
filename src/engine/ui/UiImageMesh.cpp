#include "engine/ui/UiImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/UiImage.h"

namespace engine {
namespace {

struct Quad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

void addQuad(const Quad& q, std::vector<UiVertex>& out) {
  if (q.x1 <= q.x0 || q.y1 <= q.y0) return;
  const UiVertex a{q.x0, q.y0, q.u0, q.v0}, b{q.x1, q.y0, q.u1, q.v0}, c{q.x1, q.y1, q.u1, q.v1},
      d{q.x0, q.y1, q.u0, q.v1};
  out.insert(out.end(), {a, b, c, a, c, d});
}

// The quad cut to [minX, maxX] x [minY, maxY], its texture coordinates following.
Quad clip(Quad q, float minX, float maxX, float minY, float maxY) {
  auto cut = [](float& p0, float& p1, float& t0, float& t1, float lo, float hi) {
    const float n0 = std::max(p0, lo), n1 = std::min(p1, hi);
    if (p1 > p0) {
      const float k = (t1 - t0) / (p1 - p0);
      const float nt0 = t0 + (n0 - p0) * k, nt1 = t0 + (n1 - p0) * k;
      t0 = nt0;
      t1 = nt1;
    }
    p0 = n0;
    p1 = n1;
  };
  cut(q.x0, q.x1, q.u0, q.u1, minX, maxX);
  cut(q.y0, q.y1, q.v0, q.v1, minY, maxY);
  return q;
}

// Nine quads: corners kept at the border size, edges stretched one way, the middle both ways.
void slicedQuads(const ScreenRect& r, float border, float scale, int spriteWidth, int spriteHeight,
                 std::vector<Quad>& quads) {
  float bx = border * scale, by = border * scale;
  // A rectangle smaller than its two borders shrinks them evenly rather than overlapping them.
  if (bx * 2 > r.width) bx = r.width * 0.5f;
  if (by * 2 > r.height) by = r.height * 0.5f;
  const float ub = std::min(0.5f, border / static_cast<float>(spriteWidth));
  const float vb = std::min(0.5f, border / static_cast<float>(spriteHeight));
  const float xs[4] = {r.x, r.x + bx, r.right() - bx, r.right()};
  const float ys[4] = {r.y, r.y + by, r.top() - by, r.top()};
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) quads.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]});
}

// The point where a ray from the rectangle's centre at `angle` (radians, counter-clockwise from +x)
// leaves the rectangle.
UiVertex edgePoint(const ScreenRect& r, float angle) {
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float tx = std::abs(dx) > 1e-6f ? (r.width * 0.5f) / std::abs(dx) : INFINITY;
  const float ty = std::abs(dy) > 1e-6f ? (r.height * 0.5f) / std::abs(dy) : INFINITY;
  const float t = std::min(tx, ty);
  const float x = cx + dx * t, y = cy + dy * t;
  return {x, y, (x - r.x) / r.width, (y - r.y) / r.height};
}

// A wedge of the rectangle about its centre: a fan through the corners the sweep passes.
void radialFill(const ScreenRect& r, int origin, bool clockwise, float fill, std::vector<UiVertex>& out) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = fill * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  const float cornerAngle = std::atan2(r.height, r.width);
  const float corners[4] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle};

  std::vector<float> angles{start};
  // Corners strictly inside the sweep, in sweep order, over up to two turns of the circle.
  std::vector<float> inside;
  for (int turn = -2; turn <= 2; ++turn)
    for (float c : corners) {
      const float a = c + 2 * kPi * static_cast<float>(turn);
      const float along = (a - start) / sweep;
      if (along > 0 && along < 1) inside.push_back(a);
    }
  std::sort(inside.begin(), inside.end(), [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.insert(angles.end(), inside.begin(), inside.end());
  angles.push_back(start + sweep);

  const UiVertex centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    UiVertex a = edgePoint(r, angles[i]), b = edgePoint(r, angles[i + 1]);
    // Counter-clockwise winding either way; the canvas does not cull, but tests measure areas.
    if (clockwise) std::swap(a, b);
    out.insert(out.end(), {centre, a, b});
  }
}

// Maps the texture coordinates of `vertices` (0..1 over the rectangle) into the window of the
// sprite that has the rectangle's aspect, so the sprite covers the rectangle unstretched; the window
// sits so that the sprite's point `anchor` keeps its share of the rectangle.
void envelope(const ScreenRect& r, int spriteWidth, int spriteHeight, Vec2 anchor, UiVertex* vertices, size_t count) {
  const float rectAspect = r.width / r.height;
  const float spriteAspect = static_cast<float>(spriteWidth) / static_cast<float>(spriteHeight);
  // The share of the sprite's width (or height) that shows; the rest is cut, split by the anchor.
  const float shownU = std::min(1.0f, rectAspect / spriteAspect);
  const float shownV = std::min(1.0f, spriteAspect / rectAspect);
  // Texture v runs up from the sprite's bottom row; the anchor counts down from its top.
  const float u0 = (1 - shownU) * std::clamp(anchor.x, 0.0f, 1.0f);
  const float v0 = (1 - shownV) * (1 - std::clamp(anchor.y, 0.0f, 1.0f));
  for (size_t i = 0; i < count; ++i) {
    vertices[i].u = u0 + vertices[i].u * shownU;
    vertices[i].v = v0 + vertices[i].v * shownV;
  }
}

}  // namespace

void UiImageMesh::build(const UiImage& image, const ScreenRect& rect, float scale, int spriteWidth, int spriteHeight,
                        std::vector<UiVertex>& out) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || rect.width <= 0 || rect.height <= 0) return;
  const size_t first = out.size();
  const bool knownSize = spriteWidth > 0 && spriteHeight > 0;
  const bool sliced = image.type == ImageType::Sliced && image.sliceBorder > 0 && knownSize;
  if (fill < 1 && image.fillMethod == FillMethod::Radial360) {
    radialFill(rect, image.fillOrigin, image.fillClockwise, fill, out);
  } else {
    std::vector<Quad> quads;
    if (sliced)
      slicedQuads(rect, image.sliceBorder, scale * image.sliceScale, spriteWidth, spriteHeight, quads);
    else
      quads.push_back({rect.x, rect.y, rect.right(), rect.top(), 0, 0, 1, 1});

    float minX = rect.x, maxX = rect.right(), minY = rect.y, maxY = rect.top();
    if (fill < 1) {
      const bool fromFarEnd = image.fillOrigin == 1;
      if (image.fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * fill;
        fromFarEnd ? minX = maxX - w : maxX = minX + w;
      } else {
        const float h = rect.height * fill;
        fromFarEnd ? minY = maxY - h : maxY = minY + h;
      }
    }
    for (const Quad& q : quads) addQuad(fill < 1 ? clip(q, minX, maxX, minY, maxY) : q, out);
  }
  // Fills are worked out in the rectangle's own coordinates; the envelope then picks the part of
  // the sprite that shows.
  if (image.fit == ImageFit::Envelope && !sliced && knownSize)
    envelope(rect, spriteWidth, spriteHeight, image.cropAnchor, out.data() + first, out.size() - first);
}

float UiImageMesh::area(const std::vector<UiVertex>& triangles) {
  float total = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const UiVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return total;
}

}  // namespace engine
