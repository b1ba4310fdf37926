#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What the GL context and its shaders look like on this platform: OpenGL 3.3 core on the desktop,
// OpenGL ES 3.0 (WebGL 2) on the web. The shaders are written once in GLSL 3.30; each platform
// turns them into its own dialect. The variant is chosen by the build, not at run time.
class GlPlatform {
 public:
  // Picks SDL's video driver where the platform needs a say (call before SDL video starts).
  static void chooseVideoDriver();
  // Sets SDL's GL attributes for the context this platform asks for (call before the window opens).
  static void requestContext();
  // The context's name with its article, for error messages ("an OpenGL 3.3 core").
  static const char* contextName();
  // SDL window flags beyond OPENGL, SHOWN/HIDDEN and RESIZABLE.
  static std::uint32_t windowFlags();
  // Whether frames are drawn into a 4x multisampled offscreen target and resolved into the window
  // (the desktop), or straight into the window (the browser, whose canvas framebuffer cannot take
  // a resolve of another format).
  static bool offscreenMultisampling();
  // Whether presenting a frame waits for the one before to finish on the GPU (the desktop, to
  // keep input latency to one frame); the browser paces frames itself and forbids blocking waits.
  static bool waitsForPreviousFrame();
  // `source` (starting "#version 330 core") in the dialect of this platform's context.
  static std::string shaderSource(const char* source);
};

}  // namespace engine
