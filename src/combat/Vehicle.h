#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// Driving settings of a traffic vehicle. The vehicle rolls along a road parallel to the world X axis
// and wraps from one end of the road to the other; PlayerCharacter does the driving.
class Vehicle : public engine::Component {
 public:
  float vehicleSpeed = 1;        // the body spins at vehicleSpeed x 35 radians per second
  engine::Vec3 vehicleStartPos;  // written at every set-up from the character's position
  bool vehicleReversed = false;  // drives towards -X; the model is turned -90 degrees about Y
  float roadDistance = 11;       // half-length of the road: the model wraps at +-roadDistance on X
  bool useTorque = false;        // drive by torque impulses instead of a fixed spin
  float torqueForce = 1;         // impulse torque = torqueForce x 2000
  float torqueCD = 0;            // seconds between impulses
};
