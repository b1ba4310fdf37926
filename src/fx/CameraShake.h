#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {
class Runtime;
}

// Shakes the camera it sits on: a kick turns the view away from its resting rotation by a few
// smooth waves of fixed frequencies, dying away over the kick's time. Only the rotation moves (the
// camera's position stays whatever follows the tank), and the same kicks at the same times shake
// the same way, whatever the seed. The strength of a kick is a share of the view's height, turned
// into an angle through the camera's field of view, so a shake moves the picture by the same share
// of the window on any screen.
class CameraShake : public engine::Component {
 public:
  // Kicks: a shot, a shell's hit, a tank's or vehicle's blow-up, the boss's.
  static constexpr float kShotShare = 0.006f, kShotSeconds = 0.18f;
  static constexpr float kHitShare = 0.008f, kHitSeconds = 0.25f;
  static constexpr float kExplosionShare = 0.016f, kExplosionSeconds = 0.45f;
  static constexpr float kBossShare = 0.026f, kBossSeconds = 0.7f;

  // Shakes by `share` of the view's height, dying away over `seconds`. A weaker kick during a
  // stronger shake leaves it alone; a stronger one takes over.
  void kick(float share, float seconds);
  // Kicks the first live CameraShake of `runtime`, if there is one.
  static void kickIn(engine::Runtime& runtime, float share, float seconds);

  // The share of the view's height the shake has now (0 at rest).
  float strength() const { return amplitude_; }
  // The turn the shake applies now, in degrees (pitch, yaw, roll).
  engine::Vec3 angles() const;

  void lateUpdate() override;

 private:
  float amplitude_ = 0;  // share of the view's height
  float fadeRate_ = 0;   // amplitude lost per second
  float phase_ = 0;      // seconds since the shake began
  bool shaking_ = false;
  engine::Quat rest_ = engine::Quat::identity();  // the rotation before the shake
};
