/*
 * Keeps its own copy of the world angles and writes it back each frame, overriding turns made
 * elsewhere.
 */
#include "fx/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
constexpr float kDegreesPerSecond = 100;
}  // namespace

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
  // A frame of 0.02 s adds 2 degrees.
  angle.y += runtime().time().deltaTime * kDegreesPerSecond;
  transform().setEulerAngles(angle);
}
