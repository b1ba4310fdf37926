#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// Spins its object continuously about an axis in the object's own frame, starting from a random yaw.
class AnimateRotate : public engine::Component {
 public:
  float rotateX = 60;  // rotation axis, object frame
  float rotateY = 60;
  float rotateZ = 60;
  float speed = 100;   // degrees per second of scaled time

  // Sets the speed and axis, then records the current local angles for resetRotation.
  void init(float _speed, float _rotateX, float _rotateY, float _rotateZ);
  // Back to the local angles recorded by init ((0, 0, 0) before any init).
  void resetRotation();

  // Starts at local angles (0, r, 0), r a random whole number of degrees from 0 to 359.
  void awake() override;
  void update() override;

 private:
  engine::Vec3 startRotation{};
};
