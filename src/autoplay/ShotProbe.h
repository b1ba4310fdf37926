#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

class PlayerCharacter;

// Rides on a shell of a look-ahead run in place of the shell's own sweep: every physics step it
// sweeps the same path a shell would and records the frame in which it first meets each character,
// damaging nobody. It retires once it has flown past `endZ`.
class ShotProbe : public engine::Component {
 public:
  struct Meeting {
    PlayerCharacter* character;
    int frame;  // the runtime's frame count in whose physics step the sweep met it
  };

  // Starts recording from the flying object's current position, forgetting an earlier flight.
  void begin(engine::GameObject& flyingObject, float retireZ);
  const std::vector<Meeting>& meetings() const { return meetings_; }
  bool retired() const { return retired_; }
  // Stops recording early: nothing later in this flight matters to whoever reads it.
  void retire() { retired_ = true; }

  void fixedUpdate() override;

 private:
  engine::Ref<engine::GameObject> body_;
  float endZ_ = 0;
  engine::Vec3 lastPos_;
  bool retired_ = false;
  std::vector<Meeting> meetings_;
};
