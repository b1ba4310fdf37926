#pragma once

namespace engine {

class Runtime;

// Draws a runtime's scene. Backends: NullRenderer (headless runs, tests, the frame-loop benchmark)
// and GlRenderer (OpenGL 3.3, needs a current context).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the scene as its first enabled camera sees it into the bound framebuffer, whose size is
  // `widthPixels` x `heightPixels`. Called from the runtime's draw callback, after lateUpdate.
  virtual void drawFrame(Runtime& runtime, int widthPixels, int heightPixels) = 0;
  // Whether the frame drawFrame would draw now is the one it drew last, so the window may keep
  // showing that one (a screen where nothing moves costs no drawing). Called once a frame, before
  // drawFrame; a backend that cannot tell says false.
  virtual bool frameUnchanged(Runtime&, int, int) { return false; }
};

}  // namespace engine
