#include "engine/render/gl/GlPlatform.h"

#include <SDL.h>

#include <cstring>

namespace engine {
namespace {
constexpr const char* kDesktopVersion = "#version 330 core";
// ES needs a default float precision in fragment shaders; high precision keeps fog and lighting
// the same as on the desktop (every WebGL 2 device has it).
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}  // namespace

// The browser's canvas is the only video there is.
void GlPlatform::chooseVideoDriver() {}

void GlPlatform::requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // The scene is drawn straight into the canvas, which needs a depth buffer of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

const char* GlPlatform::contextName() { return "a WebGL 2 (OpenGL ES 3.0)"; }

// No high-dpi drawable: the canvas draws at the page's CSS pixels, a third of a phone's device
// pixels, which keeps the frame rate steady on phones and in software rendering alike.
std::uint32_t GlPlatform::windowFlags() { return 0; }

bool GlPlatform::offscreenMultisampling() { return false; }

bool GlPlatform::waitsForPreviousFrame() { return false; }

std::string GlPlatform::shaderSource(const char* source) {
  if (std::strncmp(source, kDesktopVersion, std::strlen(kDesktopVersion)) != 0) return source;
  const char* rest = source + std::strlen(kDesktopVersion);
  if (*rest == '\n') ++rest;
  return std::string(kEsHeader) + rest;
}

}  // namespace engine
