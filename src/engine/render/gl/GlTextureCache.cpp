#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/DebugLog.h"
#include "engine/render/gl/MipChain.h"

namespace engine {
namespace {
constexpr int kSoftRoundSize = 64;

bool allOpaque(const std::uint8_t* rgba, int width, int height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

unsigned upload(const std::uint8_t* rgba, int width, int height, bool repeat) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The smaller levels are made here rather than by glGenerateMipmap, which a software rasteriser
  // runs slowly enough to be most of the start-up.
  int level = 1;
  for (const MipChain::Level& mip : MipChain::below(rgba, width, height))
    glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, mip.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Tiling and scrolling offsets (tank treads) need the picture to repeat.
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}
}  // namespace

GlTextureCache::GlTextureCache() {
  // Sampled like a font atlas (one level, linear, clamped), which gives the same white as any other
  // way: a software rasteriser compiles a shader once per kind of texture it reads, and untextured
  // canvas images then share the texts' compiled shader.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  opaque_.insert(white_);
  // White with an alpha that falls smoothly from the centre to the rim.
  std::vector<std::uint8_t> round(kSoftRoundSize * kSoftRoundSize * 4, 255);
  for (int y = 0; y < kSoftRoundSize; ++y)
    for (int x = 0; x < kSoftRoundSize; ++x) {
      float dx = (x + 0.5f) / kSoftRoundSize * 2 - 1, dy = (y + 0.5f) / kSoftRoundSize * 2 - 1;
      float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      float alpha = 1 - r * r * (3 - 2 * r);  // smoothstep falloff
      round[(y * kSoftRoundSize + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  softRound_ = upload(round.data(), kSoftRoundSize, kSoftRoundSize, false);
}

GlTextureCache::~GlTextureCache() {
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softRound_);
  // Failed entries hold white_ itself, already deleted above.
  for (auto& [path, entry] : loaded_)
    if (entry.id != white_) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::texture(const std::string& resourcePath, const ContentLibrary& content, DebugLog& log,
                                 int* widthOut, int* heightOut) {
  auto it = loaded_.find(resourcePath);
  if (it == loaded_.end()) {
    // A picture still on its way (ContentLibrary::arriving) is white until it comes, then loaded.
    if (content.arriving() && !content.resolve(resourcePath, ".png")) {
      if (widthOut) *widthOut = 1;
      if (heightOut) *heightOut = 1;
      return white_;
    }
    it = loaded_.emplace(resourcePath, load(resourcePath, content, log)).first;
  }
  if (widthOut) *widthOut = it->second.width;
  if (heightOut) *heightOut = it->second.height;
  return it->second.id;
}

GlTextureCache::Loaded GlTextureCache::load(const std::string& resourcePath, const ContentLibrary& content,
                                            DebugLog& log) {
  unsigned id = white_;
  auto file = content.resolve(resourcePath, ".png");
  int width = 0, height = 0, channels = 0;
  std::uint8_t* pixels = file ? stbi_load(file->c_str(), &width, &height, &channels, 4) : nullptr;
  if (!pixels) {
    log.write("Texture not found: " + resourcePath);
  } else {
    // Pictures store their top row first; texture coordinate v = 0 is the bottom edge.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(pixels + y * row, pixels + (y + 1) * row, pixels + (height - 1 - y) * row);
    id = upload(pixels, width, height, true);
    if (allOpaque(pixels, width, height)) opaque_.insert(id);
    stbi_image_free(pixels);
    return {id, width, height};
  }
  return {id, 1, 1};
}

}  // namespace engine
