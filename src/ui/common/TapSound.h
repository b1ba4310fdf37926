#pragma once

// The interface's tap sound, for the buttons of the boxes and panels: playSound(TAP, 1, -1) on the
// audio manager when it exists. Every tap sound of the interface goes through play(), so this is the
// one place that reaches the audio manager for it.
class TapSound {
 public:
  static void play();

  // Taps requested since the process started; tests read the difference.
  static int requested() { return requested_; }

 private:
  static inline int requested_ = 0;
};
