#include "engine/render/gl/GlPlatform.h"

#include <SDL.h>

namespace engine {

void GlPlatform::requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

const char* GlPlatform::contextName() { return "OpenGL 3.3 core"; }

std::uint32_t GlPlatform::windowFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

std::string GlPlatform::shaderSource(const char* source) { return source; }

}  // namespace engine
