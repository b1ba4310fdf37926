#include "engine/render/gl/GlPlatform.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

// Without a display SDL would try X11 and fail; the offscreen driver renders through EGL instead.
void GlPlatform::chooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) return;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

void GlPlatform::requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  // No depth buffer in the window: the scene is drawn into a framebuffer with one of its own (the
  // multisampled one, or the edge smoothing's on a software rasteriser) and copied in.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

const char* GlPlatform::contextName() { return "an OpenGL 3.3 core"; }

std::uint32_t GlPlatform::windowFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

bool GlPlatform::offscreenMultisampling() { return true; }

bool GlPlatform::waitsForPreviousFrame() { return true; }

std::string GlPlatform::shaderSource(const char* source) { return source; }

}  // namespace engine
