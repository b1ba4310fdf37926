/*
 * Plays the game without a window by driving a runtime frame by frame. The constructor configures
 * and seeds the runtime, a script of input may then be set, and each tick feeds that script before
 * it advances the frame.
 */
#include "game/HeadlessSession.h"

#include "game/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

HeadlessSession::HeadlessSession(const std::string& contentRoot, const std::string& dataDirectory, uint64_t seed)
    : runtime_(std::make_unique<engine::Runtime>(contentRoot)) {
  GameRuntime::configure(*runtime_, dataDirectory);
  runtime_->random().reseed(seed);
}

// The runtime goes before GameRuntime::shutdown, so the game state and the attached log still
// stand while its objects are torn down.
HeadlessSession::~HeadlessSession() {
  taps_.reset();
  runtime_.reset();
  GameRuntime::shutdown();
}

bool HeadlessSession::loadScene(const std::string& path) { return runtime_->loadSceneNow(path); }

void HeadlessSession::setTaps(std::vector<float> gameTimes) { setInput(engine::InputScript(gameTimes)); }

void HeadlessSession::setInput(engine::InputScript script) {
  taps_ = std::make_unique<engine::InputScript>(std::move(script));
}

void HeadlessSession::tick() {
  // The script sees the time at which this frame starts, because the runtime has not advanced yet.
  if (taps_) taps_->beforeFrame(runtime_->system<engine::Input>(), runtime_->time().time);
  runtime_->tick(kFrameSeconds);
}

float HeadlessSession::gameTime() const { return runtime_->time().time; }

// The member noTaps_ gives the returned reference something lasting to refer to when no script was
// set.
const std::vector<float>& HeadlessSession::tapsBegun() const { return taps_ ? taps_->begun() : noTaps_; }
