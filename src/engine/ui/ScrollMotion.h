#pragma once

namespace engine {

// The motion of a vertically scrolled content: its offset (reference units, 0 = top, growing as the
// content moves up) follows a drag, keeps the drag's speed when let go and slows down by
// `decelerationRate` per second (the fraction of speed kept after one second), and never leaves
// 0..maxOffset. The mouse wheel moves it by whole steps.
class ScrollMotion {
 public:
  float decelerationRate = 0.135f;  // speed kept after 1 s of coasting
  float wheelStep = 150;            // offset per wheel notch
  float stopSpeed = 1;              // below this speed (units per second) coasting stops

  float offset() const { return offset_; }
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  float maxOffset() const { return maxOffset_; }
  // How far the content may move: its height beyond the viewport's (0 when it fits).
  void setMaxOffset(float maxOffset);
  // Places the content without motion (clamped).
  void setOffset(float offset);

  // A drag at `pointer` (reference units, y up) begins; coasting stops.
  void beginDrag(float pointer);
  // The pointer reached `pointer` after `dt` seconds: the content follows it one to one.
  void drag(float pointer, float dt);
  // Let go: the content coasts at the drag's recent speed.
  void endDrag();
  // Notches of the wheel; positive is rolled away from the user (SDL's y > 0) and brings the earlier
  // content back into view.
  void wheel(float notches);
  // Coasting for `dt` seconds (unscaled time: a paused game still scrolls).
  void step(float dt);

 private:
  float clamp(float value) const;

  float offset_ = 0;
  float maxOffset_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
  float dragStartPointer_ = 0;
  float dragStartOffset_ = 0;
};

}  // namespace engine
