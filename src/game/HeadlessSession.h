#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Input;
class Runtime;
class InputScript;
}  // namespace engine

// A game session without a window or a sound device, the way scripted runs play: a runtime on the
// game's content with the game's component types, the given data directory, random numbers from
// the given seed, one scene, and fixed frames of 1/60 s. Scripted taps are touches at the centre of the
// screen, each beginning in the first frame that starts at or after its game time (seconds since
// the scene started) and ending in the next frame; a script can hold touches anywhere, press keys
// and type.
//
// The game's static state (GameManager) belongs to the session while it runs: one session at a
// time, and the destructor clears that state as a process exit would.
class HeadlessSession {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // The seed of scripted runs unless one is given: the same run every time.
  static constexpr uint64_t kDefaultSeed = 1;

  HeadlessSession(const std::string& contentRoot, const std::string& dataDirectory, uint64_t seed = kDefaultSeed);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Loads the scene now; false (with a log line) when it is missing or malformed.
  bool loadScene(const std::string& path);
  // The taps of the run, in game times, at the screen centre; set before the first frame.
  void setTaps(std::vector<float> gameTimes);
  // The scripted input of the run (taps anywhere, holds, keys, text); set before the first frame.
  void setInput(engine::InputScript script);
  // Feeds the taps due at the start of this frame, then runs one frame.
  void tick();
  // Runs frames until `seconds` of game time have passed since the scene started, or `until`
  // returns true before a frame.
  template <class Fn>
  void runUntil(float seconds, Fn&& until) {
    while (gameTime() + kFrameSeconds * 0.5f < seconds && !until()) tick();
  }

  engine::Runtime& runtime() { return *runtime_; }
  // Scaled game time since the scene started.
  float gameTime() const;
  // The game times at which scripted touches actually began.
  const std::vector<float>& tapsBegun() const;

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::InputScript> taps_;
  std::vector<float> noTaps_;
};
