/*
 * Turns kicks into a decaying rotation of the camera. A kick sets the amplitude and its fade rate,
 * lateUpdate advances the phase and fades the amplitude each frame, and angles derives the current
 * turn from both.
 */
#include "fx/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

void CameraShake::kick(float share, float seconds) {
  // Compares with the faded amplitude, so a weak kick can take over late in a strong shake; an
  // equal one restarts the fade.
  if (share <= 0 || seconds <= 0 || share < amplitude_) return;
  // The rest rotation is taken only when still; taken mid-shake, it would keep the shaken pose for
  // good.
  if (!shaking_) {
    rest_ = transform().rotation();
    phase_ = 0;
    shaking_ = true;
  }
  amplitude_ = share;
  fadeRate_ = share / seconds;
}

void CameraShake::kickIn(engine::Runtime& runtime, float share, float seconds) {
  if (CameraShake* shake = runtime.findFirst<CameraShake>()) shake->kick(share, seconds);
}

engine::Vec3 CameraShake::angles() const {
  if (!shaking_) return engine::Vec3::zero();
  const engine::Camera* camera = gameObject().getComponent<engine::Camera>();
  // A share of 0.016 at a 60 degree field of view gives waves of up to 0.96 degrees in pitch.
  const float degrees = amplitude_ * (camera ? camera->fieldOfView : 60.0f);
  // Incommensurate frequencies, so the motion never settles into a visible loop; the pitch leads
  // (a shot kicks the view up), the yaw follows, a little roll.
  return {degrees * std::sin(kTwoPi * 11.0f * phase_ + 0.4f), degrees * 0.8f * std::sin(kTwoPi * 15.3f * phase_ + 1.9f),
          degrees * 0.35f * std::sin(kTwoPi * 8.7f * phase_ + 3.1f)};
}

void CameraShake::lateUpdate() {
  if (!shaking_) return;
  const float dt = runtime().time().deltaTime;
  phase_ += dt;
  amplitude_ = std::max(0.0f, amplitude_ - fadeRate_ * dt);
  if (amplitude_ <= 0) {
    transform().setRotation(rest_);
    shaking_ = false;
    return;
  }
  // Starts from the rest rotation each frame, so the turns don't accumulate.
  transform().setRotation(rest_ * engine::Quat::euler(angles()));
}
