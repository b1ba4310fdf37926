/*
 * Sorts each SDL event by type and passes it on to Input as a touch, key, text or wheel call.
 * Finger and mouse positions are first converted to the same bottom-up drawable pixels, then go
 * through begin, move and end, which share the table of active touches. A touch must have begun
 * before it can move or end; later events for an unknown finger are dropped. cancelTouches empties
 * that table when no release can be counted on.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"

namespace engine {
namespace {
std::optional<Key> keyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F11: return Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}
}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) {}

void SdlInput::setWindowMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, float dpi) {
  // Sizes of at least 1 keep the divisions in fromWindow defined; a missing drawable size falls
  // back to the window's, a scale of 1.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : windowWidth_;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : windowHeight_;
  input_.setScreen(drawableWidth_, drawableHeight_, dpi);
}

// Mouse coordinates count screen coordinates from the top-left; a pixel row r from the top is row
// height - 1 - r from the bottom, so a click and the pixel under it agree.
SdlInput::Point SdlInput::fromWindow(int x, int y) const {
  float sx = static_cast<float>(drawableWidth_) / windowWidth_;
  float sy = static_cast<float>(drawableHeight_) / windowHeight_;
  // With a 540 x 960 window and a 1080 x 1920 drawable, a click at (100, 200) becomes (200, 1519).
  return {x * sx, drawableHeight_ - 1 - y * sy};
}

// Finger coordinates are fractions of the window, 0 to 1 from the top-left.
SdlInput::Point SdlInput::fromNormalized(float x, float y) const {
  return {x * drawableWidth_, (1 - y) * drawableHeight_};
}

// The smallest finger number not in use, as phones number their touches.
int SdlInput::allocateTouchId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    // Ids 0 and 2 in use give 1; the search ends because the table is finite.
    for (const auto& [sdlId, touch] : fingers_) used = used || touch.id == id;
    if (!used) return id;
  }
}

void SdlInput::begin(std::int64_t sdlId, Point p) {
  // A second press of a finger already down is ignored, so it keeps its id and Input sees one
  // beginning.
  if (fingers_.count(sdlId)) return;
  int id = allocateTouchId();
  fingers_[sdlId] = {id, p};
  input_.beginTouch(id, {p.x, p.y});
}

void SdlInput::move(std::int64_t sdlId, Point p) {
  auto it = fingers_.find(sdlId);
  if (it == fingers_.end()) return;
  // Kept for cancelTouches, which has no event to take a position from.
  it->second.last = p;
  input_.moveTouch(it->second.id, {p.x, p.y});
}

void SdlInput::end(std::int64_t sdlId, Point p) {
  auto it = fingers_.find(sdlId);
  if (it == fingers_.end()) return;
  // The id is read from the entry, so the erase has to come after.
  input_.endTouch(it->second.id, {p.x, p.y});
  fingers_.erase(it);
}

bool SdlInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    // SDL can mirror mouse clicks as touches and touches as clicks; each device is taken once.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      Point p = fromNormalized(event.tfinger.x, event.tfinger.y);
      std::int64_t id = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) begin(id, p);
      else if (event.type == SDL_FINGERMOTION) move(id, p);
      else end(id, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons still count as handled, though Input hears nothing of them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      Point p = fromWindow(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) begin(kMouseFinger, p);
      else end(kMouseFinger, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      // With the button up there is no kMouseFinger entry, so move drops plain hovering.
      move(kMouseFinger, fromWindow(event.motion.x, event.motion.y));
      return true;
    }
    case SDL_TEXTINPUT:
      input_.typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      auto key = keyFor(event.key.keysym.sym);
      if (!key) return true;
      if (event.type == SDL_KEYUP)
        input_.releaseKey(*key);
      else if (!event.key.repeat)  // a held key goes down once
        input_.pressKey(*key);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float notches = static_cast<float>(event.wheel.y);
      // A flipped device reports the opposite sign: 1 becomes -1.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      input_.scrollWheel(notches);
      return true;
    }
    default: return false;
  }
}

void SdlInput::cancelTouches() {
  // Clearing afterwards makes a late release find no entry, so no touch ends twice.
  for (const auto& [sdlId, touch] : fingers_) input_.endTouch(touch.id, {touch.last.x, touch.last.y}, true);
  fingers_.clear();
}

}  // namespace engine
