#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Input;

// Turns SDL events into engine::Input touches, keys, typed text, wheel notches and screen metrics. Fingers become touches; on
// desktop the left mouse button is one more touch (pressed: began, dragged: moved, held still:
// stationary, released: ended), so tap and hold both work with a mouse. Positions go to Input in
// drawable pixels with y measured from the bottom edge.
class SdlInput {
 public:
  // `input` must outlive this object.
  explicit SdlInput(Input& input);

  // The window's size in screen coordinates (what mouse events use), its drawable size in pixels
  // (larger on high-dpi screens) and the display's dots per inch. Also sets Input's screen.
  void setWindowMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, float dpi);
  // Feeds one event; returns true when it was an input event (touch, mouse button, motion or
  // wheel, key, typed text).
  bool handleEvent(const SDL_Event& event);
  // Ends every touch as cancelled (the window lost focus while a finger or the button was down).
  void cancelTouches();

 private:
  struct Point {
    float x, y;
  };
  Point fromWindow(int x, int y) const;
  Point fromNormalized(float x, float y) const;
  int allocateTouchId() const;
  void begin(std::int64_t sdlId, Point p);
  void move(std::int64_t sdlId, Point p);
  void end(std::int64_t sdlId, Point p);

  Input& input_;
  int windowWidth_ = 540, windowHeight_ = 960;
  int drawableWidth_ = 540, drawableHeight_ = 960;
  struct ActiveTouch {
    int id;     // engine finger id
    Point last;  // last position sent to Input
  };
  // Active touches by SDL finger id; the mouse is kMouseFinger.
  std::map<std::int64_t, ActiveTouch> fingers_;
  static constexpr std::int64_t kMouseFinger = -1000;
};

}  // namespace engine
