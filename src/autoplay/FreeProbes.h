#pragma once

#include <vector>

#include "autoplay/ShotProbe.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// Probes without a body: each flies a shell's straight path at a fixed speed, sweeping it every
// physics step as ShotProbe does, and records the frame in which it first meets each character. A
// probe riding on a shell puts a body into the physics world, and every body there changes how
// the traffic's bodies move once an enemy's body leaves it; these leave the world as it is, so a
// run with them moves its traffic exactly as the same run without them.
class FreeProbes : public engine::Component {
 public:
  struct Flight {
    engine::Vec3 position, lastPosition, velocity;
    float endZ = 0;
    bool retired = false;
    std::vector<ShotProbe::Meeting> meetings;
  };

  // A new flight starting at `from` (the first step sweeps that point alone, as a shell's first
  // does); its index.
  size_t launch(engine::Vec3 from, engine::Vec3 velocity, float endZ);
  Flight& flight(size_t index) { return flights_[index]; }
  size_t count() const { return flights_.size(); }

  void fixedUpdate() override;

 private:
  std::vector<Flight> flights_;
};
