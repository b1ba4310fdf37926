/*
 * Lets the scene be drawn into a private framebuffer and then brings it into the framebuffer that
 * was bound before, softened where edges were marked. Each begin() is paired with finish() or
 * cancel(), both of which go back to the binding begin() saved in previous_. finish() copies the
 * whole picture and redraws the marked tiles over it through the shader, or redraws everything
 * when all tiles are marked. The shader reads the scene's texture while writing to the other
 * framebuffer, so it sees unsmoothed neighbours. The targets are kept between frames until the
 * size changes.
 */
#include "engine/render/gl/GlEdgeSmoothing.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/gl/ScreenTileMask.h"

namespace engine {
namespace {

// Rectangles given in window pixels.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uInverseSize;
void main() { gl_Position = vec4(aPosition * uInverseSize * 2.0 - 1.0, 0.0, 1.0); }
)";

// The four neighbours across and along, read as they are (no filtering: a software rasteriser
// pays dearly for it); their brightness range says how much of an edge runs through the pixel,
// and the pixel moves that far towards their average with itself.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 centre = texelFetch(uScene, p, 0).rgb;
  vec3 left = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  vec3 right = texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
  vec3 down = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 up = texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
  vec4 l = vec4(luma(left), luma(right), luma(down), luma(up));
  float range = max(max(l.x, l.y), max(l.z, l.w)) - min(min(l.x, l.y), min(l.z, l.w));
  float amount = smoothstep(0.03, 0.15, range);
  vec3 around = (left + right + down + up + centre * 2.0) * (1.0 / 6.0);
  fragColor = vec4(mix(centre, around, amount), 1.0);
}
)";

}  // namespace

// The rectangles carry only a position of two floats; the shader finds its texels from the window
// coordinates.
GlEdgeSmoothing::GlEdgeSmoothing() : rectangles_(std::make_unique<GlStreamBuffer>(std::initializer_list<int>{2})) {}

GlEdgeSmoothing::~GlEdgeSmoothing() { release(); }

// GL ignores the name 0 when deleting, so this also works before anything was made or after a
// partial set-up. Zeroing the size makes the next begin() build the targets again.
void GlEdgeSmoothing::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

void GlEdgeSmoothing::begin(int widthPixels, int heightPixels) {
  // Saved before anything is bound, as the set-up below changes the binding.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
  if (widthPixels != width_ || heightPixels != height_) {
    release();
    width_ = widthPixels;
    height_ = heightPixels;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks; without this it
    // would be incomplete and could not be read properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Rebinding comes before release(), because deleting a bound framebuffer makes GL fall back
      // to the window's, which need not be the one the caller had. With the size zeroed, a later
      // begin() tries again.
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
      release();
      throw std::runtime_error("edge smoothing framebuffer incomplete");
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlEdgeSmoothing::cancel() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

// Leaves the viewport alone, so the rectangles land on their own pixels only while it spans the
// whole window.
void GlEdgeSmoothing::finish(const ScreenTileMask& edges) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  std::vector<ScreenTileMask::Run> runs;
  if (edges.all()) {
    // One rectangle over the whole picture replaces every pixel, so no copy is needed first.
    runs.push_back({0, 0, width_, height_});
  } else {
    // Away from the edges the pass would change nothing: a copy does, for a fraction of the cost.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit needed a separate read framebuffer; this points both reading and drawing back at
    // the previous one.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    runs = edges.runs();
  }
  // With 30 of 120 tiles marked this is 0.25; a mask without tiles gives 0 instead of dividing by
  // zero.
  lastCoverage_ = edges.tileCount() > 0 ? static_cast<float>(edges.all() ? edges.tileCount() : edges.markedTiles()) / edges.tileCount() : 0;
  // Without marked tiles the copy is already the finished picture, and the shader need not be
  // compiled.
  if (runs.empty()) return;
  if (!program_) program_ = std::make_unique<GlProgram>(kVertex, kFragment);
  vertices_.clear();
  for (const ScreenTileMask::Run& r : runs) {
    const float x0 = static_cast<float>(r.x0), y0 = static_cast<float>(r.y0);
    const float x1 = static_cast<float>(r.x1), y1 = static_cast<float>(r.y1);
    // Two triangles per run: twelve floats, six vertices, hence the division by 2 in the draw
    // call.
    vertices_.insert(vertices_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  // The scene's last draw may have left any of these on, and each could drop or mix the
  // rectangles' pixels.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_->use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(program_->uniform("uScene"), 0);
  glUniform2f(program_->uniform("uInverseSize"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  rectangles_->drawTriangles(vertices_.data(), vertices_.size() / 2);
  glBindVertexArray(0);
}

}  // namespace engine
