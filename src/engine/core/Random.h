#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Vec3.h"

namespace engine {

// Random numbers for the game. Seeded, so a test can fix the draws; a test may also subclass it to
// script exact values.
class Random {
 public:
  explicit Random(uint64_t seed = 12345) : engine_(seed) {}
  virtual ~Random() = default;

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int range(int minInclusive, int maxExclusive);
  // A float in [0, 1).
  virtual float value();
  // A uniformly distributed point inside the unit sphere.
  virtual Vec3 insideUnitSphere();
  // A random (version 4) UUID in its 36-character lower-case form.
  virtual std::string uuid();
  void reseed(uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
