/*
 * Turns the object a little each frame, scaled by the frame's time so that the rate does not
 * depend on the frame rate.
 */
#include "fx/AnimateRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void AnimateRotate::init(float _speed, float _rotateX, float _rotateY, float _rotateZ) {
  speed = _speed;
  rotateX = _rotateX;
  rotateY = _rotateY;
  rotateZ = _rotateZ;
  // Called after awake, this records the random yaw, so resetRotation returns there and not to
  // zero.
  startRotation = transform().localEulerAngles();
}

void AnimateRotate::resetRotation() { transform().setLocalEulerAngles(startRotation); }

void AnimateRotate::awake() {
  transform().setLocalEulerAngles({0, static_cast<float>(runtime().random().range(0, 360)), 0});
}

void AnimateRotate::update() {
  transform().rotate({rotateX, rotateY, rotateZ}, speed * runtime().time().deltaTime);
}
