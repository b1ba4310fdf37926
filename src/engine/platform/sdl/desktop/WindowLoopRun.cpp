#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/WindowLoop.h"

namespace engine {

// The swap that follows the frame hands its commands to the driver.
void WindowLoop::handOverFrame() {}

// The desktop drives its own loop and returns when the window closes.
void WindowLoop::run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  bool first = true;
  while (true) {
    Clock::time_point now = Clock::now();
    float elapsed = first ? 0.0f : std::chrono::duration<float>(now - last).count();
    first = false;
    last = now;
    if (!frame(elapsed)) return;
    if (unchangedFrames_ > 0) {
      // Nothing was shown, so no swap waited for the display: wait out a display period (a longer
      // one while resting), or less if an event comes first.
      const int rate = resting() ? kRestingFrameRate : kDisplayRate;
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - now).count();
      const long wait = 1000 / rate - static_cast<long>(spent);
      if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
      deadline = Clock::now();
      continue;
    }
    int fps = runtime_.targetFrameRate();
    if (fps <= 0) continue;
    // Pace to deadlines one period apart; after a stall start afresh rather than hurrying to catch up.
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline += period;
    Clock::time_point after = Clock::now();
    if (deadline < after) deadline = after;
    else std::this_thread::sleep_until(deadline);
  }
}

}  // namespace engine
