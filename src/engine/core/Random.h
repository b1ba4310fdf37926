#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Vec3.h"

namespace engine {

// Random numbers for the game. Seeded, so a test can fix the draws; a test may also subclass it to
// script exact values. The generator (64-bit Mersenne Twister) is fully specified by the C++
// standard and the ranges below are our own arithmetic over its raw output, not the standard
// library's distributions (whose results differ between implementations): a seed gives the same
// draws on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 12345) : engine_(seed) {}
  virtual ~Random() = default;

  // An integer in [minInclusive, maxExclusive), every value equally likely; minInclusive when the
  // range is empty.
  virtual int range(int minInclusive, int maxExclusive);
  // A float in [0, 1), a multiple of 2^-24.
  virtual float value();
  // A uniformly distributed point inside the unit sphere.
  virtual Vec3 insideUnitSphere();
  // A random (version 4) UUID in its 36-character lower-case form.
  virtual std::string uuid();
  void reseed(uint64_t seed) { engine_.seed(seed); }

  // A seed from the device's entropy source, for runs that should differ from each other.
  static uint64_t deviceSeed();

 private:
  // An integer in [0, count), unbiased (draws that would favour low values are thrown away).
  uint64_t below(uint64_t count);

  std::mt19937_64 engine_;
};

}  // namespace engine
