#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerCharacter;

// Marks a collider (as a rule the rolling body's) as belonging to a traffic vehicle, so that a shell
// touching it damages that vehicle.
class VehicleCollider : public engine::Component {
 public:
  engine::Ref<PlayerCharacter> character;
};
