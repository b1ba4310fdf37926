#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollMotion::setMaxOffset(float maxOffset) {
  maxOffset_ = std::max(0.0f, maxOffset);
  offset_ = clamp(offset_);
}

void ScrollMotion::setOffset(float offset) {
  offset_ = clamp(offset);
  velocity_ = 0;
}

void ScrollMotion::beginDrag(float pointer) {
  dragging_ = true;
  velocity_ = 0;
  dragStartPointer_ = pointer;
  dragStartOffset_ = offset_;
}

void ScrollMotion::drag(float pointer, float dt) {
  if (!dragging_) return;
  const float before = offset_;
  // Content moves with the finger: a finger moving up (y grows) moves the content up.
  offset_ = clamp(dragStartOffset_ + (pointer - dragStartPointer_));
  if (dt > 0) {
    // Smoothed, so one jittery frame before letting go does not fling the list.
    const float measured = (offset_ - before) / dt;
    const float blend = std::min(1.0f, dt * 10);
    velocity_ += (measured - velocity_) * blend;
  }
}

void ScrollMotion::endDrag() { dragging_ = false; }

void ScrollMotion::wheel(float notches) {
  velocity_ = 0;
  offset_ = clamp(offset_ - notches * wheelStep);
}

void ScrollMotion::step(float dt) {
  if (dragging_ || velocity_ == 0 || dt <= 0) return;
  offset_ += velocity_ * dt;
  velocity_ *= std::pow(decelerationRate, dt);
  const float clamped = clamp(offset_);
  if (clamped != offset_ || std::fabs(velocity_) < stopSpeed) velocity_ = 0;
  offset_ = clamped;
}

float ScrollMotion::clamp(float value) const { return std::clamp(value, 0.0f, maxOffset_); }

}  // namespace engine
