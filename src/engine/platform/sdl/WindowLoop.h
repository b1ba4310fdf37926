#pragma once
#include <memory>

#include "engine/platform/sdl/SdlInput.h"

namespace engine {

class GlOffscreenTarget;
class GlWindow;
class Renderer;
class Runtime;

// The game's main loop on a window: every frame it drains the window's events (touches and keys to
// Input; focus changes and closing to the components' focus and quit calls), ticks the runtime with
// the real time elapsed (the runtime runs the fixed physics steps and caps a stalled frame at
// Time::maximumDeltaTime), draws through the renderer from the runtime's draw callback and shows the
// frame, unless it would be the frame already shown. The pace is vsync, further capped at the
// runtime's target frame rate (-1: no cap); while nothing moves, a frame that drew nothing waits
// for the next display period, and a long rest runs frames slowly until input comes (resting()). On a real
// GPU frames are drawn with 4x multisampling (the edges of low-poly shapes stay clean), into a
// framebuffer of the loop's own that is resolved into the window; a software rasteriser draws
// straight into the window.
class WindowLoop {
 public:
  // All three must outlive the loop. Installs the runtime's draw callback (removed again on destruction).
  WindowLoop(Runtime& runtime, GlWindow& window, Renderer& renderer);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Runs frames until the window is closed. On the web the browser runs them and this never
  // returns (the loop must then outlive its caller).
  void run();
  // One frame with `realDeltaSeconds` of real time since the last. Returns false once the window was
  // closed (the quit call has then been delivered, and the frame was not run).
  bool frame(float realDeltaSeconds);

  // Every frame then advances the game by `seconds` (> 0), whatever real time it took, so a
  // scripted play lands on the same game times at any frame rate; 0 goes back to real time.
  void setFrameStep(float seconds) { frameStep_ = seconds; }

  SdlInput& input() { return input_; }
  // Frames in a row that drew nothing new (the window kept its picture). After kRestingFrames of
  // them the loop rests: it runs frames at kRestingFrameRate until an event comes or a frame
  // changes, so a screen where nothing moves costs next to nothing.
  static constexpr int kRestingFrames = 30;
  static constexpr int kRestingFrameRate = 15;
  static constexpr int kDisplayRate = 60;  // the pace of frames that drew nothing, before resting
  int unchangedFrames() const { return unchangedFrames_; }
  bool resting() const { return unchangedFrames_ >= kRestingFrames; }

 private:
  Runtime& runtime_;
  GlWindow& window_;
  Renderer& renderer_;
  void draw();
  // Where the GL runs its commands only when handed them (a browser's, at the end of the animation
  // frame), hands over the frame just drawn, so that it is drawn while the frame's end-of-frame work
  // (a scene change) still runs; elsewhere nothing.
  void handOverFrame();

  SdlInput input_;
  bool quit_ = false;
  bool drawn_ = false;  // this frame drew (and is presented)
  int unchangedFrames_ = 0;
  float frameStep_ = 0;
  double previousFrameSeconds_ = -1;  // when the browser ran the last frame (web only)
  bool multisample_ = false;
  std::unique_ptr<GlOffscreenTarget> multisampled_;  // drawable-sized, remade when that changes
};

}  // namespace engine
