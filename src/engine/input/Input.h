#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A touch as the game sees it in one frame. Position in pixels, x from the left edge, y from the
// bottom edge.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { LeftAlt, Space, Escape, F11, Return, Backspace, Left, Right, Up, Down };

// Touches, keys and the screen, fed by a backend (SDL, a test, a replay script) between frames and
// read by components during a frame. A touch that begins and ends between two frames is reported as
// began in one frame and ended in the next.
class Input : public RuntimeSystem {
 public:
  explicit Input(class Runtime&) {}

  // ---- feeding (between frames) ----
  void beginTouch(int fingerId, Vec2 position);
  void moveTouch(int fingerId, Vec2 position);
  void endTouch(int fingerId, Vec2 position, bool canceled = false);
  void pressKey(Key key);
  void releaseKey(Key key);
  void setScreen(int widthPixels, int heightPixels, float dpi);
  // Text typed (UTF-8), reported in the next frame.
  void typeText(const std::string& utf8) { typedSinceFrame_ += utf8; }
  // Notches of the mouse wheel; positive is rolled away from the user.
  void scrollWheel(float notches);

  // ---- reading (during a frame) ----
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  bool keyDown(Key key) const { return keysDown_.count(key) > 0; }  // went down this frame
  bool keyHeld(Key key) const { return keysHeld_.count(key) > 0; }
  // The text typed since the last frame (empty: none).
  const std::string& text() const { return text_; }
  // Wheel notches since the last frame.
  float wheelNotches() const { return wheel_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  float dpi() const { return dpi_; }

  void frameBegin() override;
  void frameEnd() override;

 private:
  struct TrackedTouch {
    Vec2 position;
    bool beginPending = true;
    bool endPending = false;
    bool canceled = false;
    bool moved = false;
    bool endedReported = false;
  };
  std::map<int, TrackedTouch> tracked_;
  std::vector<Touch> touches_;
  std::set<Key> keysDown_, keysHeld_, pressedSinceFrame_;
  std::string text_, typedSinceFrame_;
  float wheel_ = 0, wheelSinceFrame_ = 0;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  float dpi_ = 160;
};

}  // namespace engine
