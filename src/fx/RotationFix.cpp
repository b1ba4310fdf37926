/*
 * Captures the world rotation once in awake and reapplies it each frame.
 */
#include "fx/RotationFix.h"

#include "engine/core/GameObject.h"

void RotationFix::awake() { rotation = transform().rotation(); }

void RotationFix::lateUpdate() { transform().setRotation(rotation); }
