/*
 * Collects backend events between frames and turns them into a snapshot that stays steady during
 * the frame. Feeding calls change tracked touches, held keys and the since-frame buffers;
 * frameBegin() moves the buffers into the readable values and gives each touch one phase.
 * frameEnd() then forgets touches whose end was reported.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::beginTouch(int fingerId, Vec2 position) {
  TrackedTouch t;
  t.position = position;
  tracked_[fingerId] = t;
}

void Input::moveTouch(int fingerId, Vec2 position) {
  auto it = tracked_.find(fingerId);
  if (it == tracked_.end()) return;
  if (!(it->second.position == position)) it->second.moved = true;
  it->second.position = position;
}

void Input::endTouch(int fingerId, Vec2 position, bool canceled) {
  auto it = tracked_.find(fingerId);
  if (it == tracked_.end()) return;
  it->second.position = position;
  it->second.endPending = true;
  it->second.canceled = canceled;
}

void Input::pressKey(Key key) {
  // Recorded apart from the held set, so a key pressed and released between frames still reads as
  // down for one frame.
  pressedSinceFrame_.insert(key);
  keysHeld_.insert(key);
}

void Input::releaseKey(Key key) { keysHeld_.erase(key); }

void Input::scrollWheel(float notches) { wheelSinceFrame_ += notches; }

void Input::setScreen(int widthPixels, int heightPixels, float dpi) {
  screenWidth_ = widthPixels;
  screenHeight_ = heightPixels;
  dpi_ = dpi;
}

void Input::frameBegin() {
  touches_.clear();
  keysDown_ = std::move(pressedSinceFrame_);
  // A moved-from container has unspecified contents, so it is cleared explicitly.
  pressedSinceFrame_.clear();
  text_ = std::move(typedSinceFrame_);
  typedSinceFrame_.clear();
  wheel_ = wheelSinceFrame_;
  wheelSinceFrame_ = 0;
  for (auto& [id, t] : tracked_) {
    Touch touch{id, t.position, TouchPhase::Stationary};
    // Begin is tested before end: a quick tap reports Began now, and endPending waits for the next
    // frame.
    if (t.beginPending) {
      touch.phase = TouchPhase::Began;
      t.beginPending = false;
    } else if (t.endPending) {
      touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      t.endedReported = true;
    } else if (t.moved) {
      touch.phase = TouchPhase::Moved;
    }
    t.moved = false;
    touches_.push_back(touch);
  }
}

void Input::frameEnd() {
  std::erase_if(tracked_, [](const auto& entry) { return entry.second.endedReported; });
}

}  // namespace engine
