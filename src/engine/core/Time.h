#pragma once

namespace engine {

// The runtime's clocks, in seconds. Scaled values stop while timeScale is 0.
struct Time {
  float deltaTime = 0;          // this frame's elapsed time, scaled (the fixed step inside physics steps)
  float unscaledDeltaTime = 0;  // this frame's elapsed real time
  float time = 0;               // scaled game time since the runtime started
  float unscaledTime = 0;       // real time since the runtime started
  float timeScale = 1;          // global time scale; 0 freezes physics steps, timers, tweens and fades
  float fixedDeltaTime = 0.02f; // physics step, in scaled seconds
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long (no spiral of steps)
  int maxFixedStepsPerFrame = 8;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
