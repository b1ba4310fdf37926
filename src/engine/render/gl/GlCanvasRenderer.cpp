/*
 * Turns the UI canvases into batches of textured, coloured triangles. draw() and hashFrame() both
 * run gather(), which walks the canvas nodes and hands their images and texts to drawImage() and
 * drawText(). These append to vertices_, and flush() sends a batch to the GL, or to the hash while
 * hash_ is set, whenever the texture changes and once at the end. One path for both keeps the hash
 * in step with what would be drawn. runtime_ and textures_ are set by gather() and cleared by its
 * callers, so the helpers work only inside a pass. coversScreen() makes its own walk and queues
 * nothing.
 */
#include "engine/render/gl/GlCanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameHash.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiImageMesh.h"

namespace engine {
namespace {

// Screen pixels (y up) straight to clip space; colour times texture.
constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Everything goes through this one shader: an image without a sprite samples the white texture,
// which leaves its plain colour.
constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Only the alpha is scaled: the blend function multiplies the colour by source alpha, so scaling
// r, g and b here would darken faded items twice.
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

// The sizes 2, 2, 4 must match the order and float counts of Vertex (position, uv, color) and the
// shader's locations 0 to 2. The font is only remembered here; font() loads it.
GlCanvasRenderer::GlCanvasRenderer(CanvasFont font)
    : fontChoice_(std::move(font)),
      program_(std::make_unique<GlProgram>(kCanvasVertex, kCanvasFragment)),
      buffer_(std::make_unique<GlStreamBuffer>(std::initializer_list<int>{2, 2, 4})) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
GlCanvasRenderer::~GlCanvasRenderer() = default;

int GlCanvasRenderer::draw(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0 || Canvas::drawOrder(runtime).empty()) return 0;

  program_->use();
  glUniform2f(program_->uniform("uScreenSize"), static_cast<float>(widthPixels), static_cast<float>(heightPixels));
  // The sampler reads unit 0, and flush() binds to whichever unit is active, so unit 0 has to be
  // made active as well.
  glUniform1i(program_->uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // Canvas vertices all lie at one depth and are layered by draw order alone; a depth test would
  // let the scene hide them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour blends over the scene; the framebuffer's alpha only ever grows towards opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  gather(runtime, textures, widthPixels, heightPixels);

  // The depth mask also governs clearing the depth buffer, so it goes back on. Culling stays off;
  // the mesh renderer sets it for each mesh.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  runtime_ = nullptr;
  textures_ = nullptr;
  return quads_;
}

// Still needs the GL context: textures and glyph atlases are fetched just as for drawing. hash_
// has to be null again afterwards, or the next draw() would feed the hash instead of the screen.
void GlCanvasRenderer::hashFrame(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels,
                                 FrameHash& hash) {
  if (widthPixels <= 0 || heightPixels <= 0 || Canvas::drawOrder(runtime).empty()) return;
  hash_ = &hash;
  gather(runtime, textures, widthPixels, heightPixels);
  hash_ = nullptr;
  runtime_ = nullptr;
  textures_ = nullptr;
}

bool GlCanvasRenderer::coversScreen(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0 || Canvas::drawOrder(runtime).empty()) return false;
  const float width = static_cast<float>(widthPixels), height = static_cast<float>(heightPixels);
  bool covered = false;
  CanvasWalk::visit(runtime, width, height, true, [&](const CanvasWalk::Node& node) {
    // The callback cannot stop the walk, so once a cover is found the remaining nodes are passed
    // over.
    if (covered) return;
    node.object.forEachComponent<UiImage>([&](const UiImage& image) {
      // The combined alpha must reach 1: an opaque image in a group at 0.99 still lets the scene
      // through.
      if (covered || !image.enabled() || image.drawColor().a * node.alpha < 1) return;
      // An image draws inside its rectangle.
      const ScreenRect& r = node.layout.rect;
      // A cheap rejection before any texture is fetched. What counts is pixel centres: at width
      // 1920 they run from 0.5 to 1919.5, so a rectangle from 0.4 to 1919.6 passes and one
      // starting at 0.5 does not.
      if (r.x >= 0.5f || r.y >= 0.5f || r.right() <= width - 0.5f || r.top() <= height - 0.5f) return;
      int spriteWidth = 0, spriteHeight = 0;
      const unsigned texture = image.sprite.empty() ? textures.white()
                                                    : textures.texture(image.sprite, runtime.content(), runtime.log(),
                                                                       &spriteWidth, &spriteHeight);
      if (!textures.opaque(texture)) return;
      // Borrows the scratch mesh that drawImage() uses; each user clears it first.
      mesh_.clear();
      UiImageMesh::build(image, node.layout.rect, node.layout.scale, spriteWidth, spriteHeight, mesh_);
      if (mesh_.empty()) return;
      float minX = mesh_[0].x, maxX = minX, minY = mesh_[0].y, maxY = minY;
      for (const UiVertex& v : mesh_)
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      // Every pixel's centre inside, and no gap within: the triangles fill their bounding box.
      const bool spans = minX < 0.5f && minY < 0.5f && maxX > width - 0.5f && maxY > height - 0.5f;
      // The bounds alone would accept a partly filled image, so the triangles' area must match
      // too. For 1920 by 1080 the box is 2073600 pixels, and the factor forgives about 207 of them
      // for rounding.
      covered = spans && UiImageMesh::area(mesh_) >= (maxX - minX) * (maxY - minY) * 0.9999f;
    });
  });
  return covered;
}

void GlCanvasRenderer::gather(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels) {
  runtime_ = &runtime;
  textures_ = &textures;
  screenWidth_ = static_cast<float>(widthPixels);
  screenHeight_ = static_cast<float>(heightPixels);
  quads_ = 0;
  batchTexture_ = 0;
  // A fully faded group hides everything below it.
  CanvasWalk::visit(runtime, screenWidth_, screenHeight_, true, [this](const CanvasWalk::Node& node) {
    // Within one object the images go first, so its text lies on top of them.
    node.object.forEachComponent<UiImage>([&](const UiImage& image) {
      if (image.enabled()) drawImage(image, node.layout, node.alpha);
    });
    node.object.forEachComponent<Text>([&](const Text& text) {
      if (text.enabled()) drawText(text, node.layout, node.alpha);
    });
  });
  // use() only flushes when the texture changes, so the last batch is still waiting here.
  flush();
}

void GlCanvasRenderer::drawImage(const UiImage& image, const UiLayout& layout, float alpha) {
  const Color color = withAlpha(image.drawColor(), alpha);
  // Invisible images leave before their texture is looked up and do not split a batch.
  if (color.a <= 0) return;
  int width = 0, height = 0;
  unsigned texture = image.sprite.empty()
                         ? textures_->white()
                         : textures_->texture(image.sprite, runtime_->content(), runtime_->log(), &width, &height);
  mesh_.clear();
  // Sprite textures hold their bottom row at v = 0 (see GlTextureCache), as UiImageMesh expects.
  UiImageMesh::build(image, layout.rect, layout.scale, width, height, mesh_);
  if (mesh_.empty()) return;
  use(texture);
  for (const UiVertex& v : mesh_) vertices_.push_back({{v.x, v.y}, {v.u, v.v}, {color.r, color.g, color.b, color.a}});
  // Counts one per image, however many triangles its mesh has.
  ++quads_;
}

void GlCanvasRenderer::drawText(const Text& text, const UiLayout& layout, float alpha) {
  const float size = text.fontSize * layout.scale;
  if (text.text.empty() || size < 1) return;
  GlFont* f = font();
  if (!f) return;
  const ScreenRect& rect = layout.rect;
  std::vector<std::string_view> lines;
  std::string_view all = text.text;
  // Splits at each newline and keeps empty lines: "a\n" gives "a" and "", and the second still
  // takes up height. There is at least one line, so lines.size() - 1 below cannot wrap.
  for (size_t start = 0;;) {
    size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const float lineHeight = f->lineHeight(size);
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + f->ascent(size) - f->descent(size);
  // Centres the block vertically, with y up; descent is negative, so subtracting it adds height.
  // For one line with ascent 16 and descent -4 in a rectangle at y 100, height 40, the block is 20
  // high, the baseline 100 + 30 - 16 = 114, and the text spans 110 to 130.
  float baseline = rect.y + (rect.height + blockHeight) * 0.5f - f->ascent(size);
  const Color color = withAlpha(text.color, alpha);
  std::vector<GlFont::Quad> glyphs;
  for (std::string_view line : lines) {
    float x = rect.x;
    if (text.alignment != TextAlignment::Left) {
      // Negative when the line is wider than the rectangle: centred text then overhangs both sides
      // equally, right-aligned text the left side.
      float slack = rect.width - f->lineWidth(line, size);
      x += text.alignment == TextAlignment::Center ? slack * 0.5f : slack;
    }
    glyphs.clear();
    // Whole-pixel pens keep small glyphs crisp.
    unsigned texture = f->layoutLine(line, size, std::round(x), std::round(baseline), glyphs);
    for (const GlFont::Quad& q : glyphs) addQuad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, color, texture);
    baseline -= lineHeight;
  }
}

void GlCanvasRenderer::addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color,
                               unsigned texture) {
  if (color.a <= 0) return;
  use(texture);
  const Vertex corners[4] = {{{x0, y0}, {u0, v0}, {color.r, color.g, color.b, color.a}},
                             {{x1, y0}, {u1, v0}, {color.r, color.g, color.b, color.a}},
                             {{x1, y1}, {u1, v1}, {color.r, color.g, color.b, color.a}},
                             {{x0, y1}, {u0, v1}, {color.r, color.g, color.b, color.a}}};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
  ++quads_;
}

// Must come before the vertices that sample `texture` are appended, or they would be drawn with
// the previous batch's texture.
void GlCanvasRenderer::use(unsigned texture) {
  if (texture == batchTexture_) return;
  flush();
  batchTexture_ = texture;
}

void GlCanvasRenderer::flush() {
  if (vertices_.empty()) return;
  if (hash_) {
    hash_->add(batchTexture_);
    // Vertex is eight floats without padding, so its raw bytes hold nothing but values that affect
    // the picture.
    hash_->bytes(vertices_.data(), vertices_.size() * sizeof(Vertex));
    vertices_.clear();
    return;
  }
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  buffer_->drawTriangles(vertices_.data(), vertices_.size());
  vertices_.clear();
}

// Tries to load once per renderer: after a failure font_ stays null, and later texts return early
// without reading the file or logging again. Uses runtime_, so it may only be called during
// gather().
GlFont* GlCanvasRenderer::font() {
  if (fontTried_) return font_.get();
  fontTried_ = true;
  std::optional<std::string> bundled;
  if (!fontChoice_.resource.empty()) bundled = runtime_->content().resolve(fontChoice_.resource, ".ttf");
  try {
    font_ = std::make_unique<GlFont>(bundled ? *bundled : fontChoice_.fallbackFile);
  } catch (const std::runtime_error& e) {
    runtime_->log().write(std::string("Texts are not drawn: ") + e.what());
  }
  return font_.get();
}

}  // namespace engine
