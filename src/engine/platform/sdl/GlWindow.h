#pragma once
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class SdlInput;

// How a GlWindow opens. Sizes are in screen coordinates; the default is a portrait phone screen.
struct WindowSettings {
  std::string title;  // the game names its window
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  // A hidden window still has a working GL context: screenshots, tests and benchmarks use it.
  bool hidden = false;
};

// What happened to the window during one pollEvents call.
struct WindowEvents {
  bool quitRequested = false;        // the window was closed (or the process asked to quit)
  std::vector<bool> focusChanges;    // focus gained (true) and lost (false), in order
  bool restartRequested = false;     // F5: start the scene again
  bool any = false;                  // any event at all came (input, window changes)
};

// An SDL window with an OpenGL 3.3 core context, current on the calling thread while the window
// lives. With no display (no DISPLAY or WAYLAND_DISPLAY, no SDL_VIDEODRIVER chosen) it opens SDL's
// offscreen driver, which still gives a real GL context (EGL, Mesa llvmpipe). One thread only.
class GlWindow {
 public:
  // Throws std::runtime_error with SDL's message when no window or context can be had.
  explicit GlWindow(const WindowSettings& settings);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Window size in screen coordinates, drawable size in pixels (larger on high-dpi screens).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // Dots per inch of the window's display; 96 when the display does not say.
  float dpi() const;
  // The video driver in use ("x11", "wayland", "offscreen").
  std::string videoDriver() const;
  // Whether the GL draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where every pixel
  // and every sample costs: no multisampling there.
  bool softwareRasterizer() const;

  // Swap interval 1 when `on` (if the driver supports it; the offscreen one does not).
  void setVsync(bool on);
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Shows the back buffer. Frames are not queued without end on a GL slower than the loop (a
  // software rasteriser): once the next frame is handed over, this waits until the one before it
  // has been drawn, so at most two frames are ever in flight and memory stays flat.
  void present();

  // Drains SDL's event queue. Closing, focus, resizing and F11 (full screen on and off) are handled
  // here; every event also goes to `input` (may be null), whose window metrics are kept current.
  WindowEvents pollEvents(SdlInput* input);
  // Hands the current window metrics to `input`.
  void describeTo(SdlInput& input) const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  // The GL fence placed after the last frame shown (a GLsync), waited for after the next one.
  void* lastFrameFence_ = nullptr;
};

}  // namespace engine
