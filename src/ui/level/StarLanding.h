#pragma once

class LevelStars;

// The victory screen's stars land one after another: every lit star of the display shrinks to
// nothing at once, then, from kFirstDelay on and kStep apart, grows past its size and settles with
// a chime that rises from star to star. Only the look: which stars are lit is the display's, and
// stays as it was.
class StarLanding {
 public:
  static constexpr float kFirstDelay = 0.4f;  // after the screen starts fading in
  static constexpr float kStep = 0.3f;
  static constexpr float kGrowSeconds = 0.12f, kSettleSeconds = 0.14f, kOvershoot = 1.3f;

  static void play(LevelStars& stars);
};
