#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A plain record describing a hazard near a road: whether it is live, how far its effect reaches and
// the object it belongs to. Carried as data; no rule of play reads it.
struct HazardObject {
  bool isActive = true;
  float distanceEffect = 0;
  engine::Ref<engine::GameObject> objectTransform;
};
