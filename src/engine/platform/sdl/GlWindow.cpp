#include "engine/platform/sdl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/gl/GlPlatform.h"

namespace engine {
namespace {
constexpr float kDefaultDpi = 96;

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// A GL driver allocates and frees megabytes a frame (Mesa's software rasteriser: its lists of
// what to draw where), on top of the heap. glibc hands the freed top back to the kernel each time
// and the next frame faults it in again, page by page, zeroed: a few milliseconds of every frame.
// Keeping up to 8 MB of freed top (and serving blocks up to 4 MB from the heap) costs no more
// memory than the frame's peak and spares that.
void keepTheHeapForFrames() {
#if defined(__GLIBC__)
  constexpr int kMegabyte = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, 4 * kMegabyte);
  mallopt(M_TRIM_THRESHOLD, 8 * kMegabyte);
#endif
}
}  // namespace

GlWindow::GlWindow(const WindowSettings& settings) {
  keepTheHeapForFrames();
  GlPlatform::chooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot start SDL video");
  GlPlatform::requestContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // No multisampling in the window itself: the window loop draws into a multisampled framebuffer
  // of its own where the GL is a real GPU (see WindowLoop), and a software rasteriser is spared it.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | GlPlatform::windowFlags();
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) {
    std::runtime_error error = sdlError("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::runtime_error error = sdlError(std::string("cannot create ") + GlPlatform::contextName() + " context");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (settings.fullscreen) setFullscreen(true);
}

GlWindow::~GlWindow() {
  if (lastFrameFence_) glDeleteSync(static_cast<GLsync>(lastFrameFence_));
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int GlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float GlWindow::dpi() const {
  float diagonal = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) return kDefaultDpi;
  return diagonal;
}

bool GlWindow::softwareRasterizer() const {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  const std::string name = renderer;
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

std::string GlWindow::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void GlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void GlWindow::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void GlWindow::present() {
  SDL_GL_SwapWindow(window_);
  if (!GlPlatform::waitsForPreviousFrame()) return;
  GLsync thisFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (GLsync previous = static_cast<GLsync>(lastFrameFence_)) {
    // Flushing makes sure this frame's work is on its way while we wait for the previous one.
    constexpr GLuint64 kSecond = 1000000000;
    while (glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(previous);
  }
  lastFrameFence_ = thisFrame;
}

void GlWindow::describeTo(SdlInput& input) const {
  input.setWindowMetrics(width(), height(), drawableWidth(), drawableHeight(), dpi());
}

WindowEvents GlWindow::pollEvents(SdlInput* input) {
  WindowEvents out;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    out.any = true;
    switch (event.type) {
      case SDL_QUIT: out.quitRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.quitRequested = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.focusChanges.push_back(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focusChanges.push_back(false);
            // A button released outside the window never comes back as an event.
            if (input) input->cancelTouches();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (input) describeTo(*input);
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) setFullscreen(!fullscreen_);
        if (event.key.keysym.sym == SDLK_F5 && !event.key.repeat) out.restartRequested = true;
        break;
      default: break;
    }
    if (input) input->handleEvent(event);
  }
  return out;
}

}  // namespace engine
