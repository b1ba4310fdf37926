#include "engine/core/Random.h"

#include <limits>

namespace engine {

uint64_t Random::below(uint64_t count) {
  // The largest multiple of count that the generator can reach: draws at or above it are redrawn,
  // so that every remainder is equally likely.
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = kMax - (kMax % count + 1) % count;
  uint64_t draw = engine_();
  while (draw > limit) draw = engine_();
  return draw % count;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(below(count)));
}

float Random::value() {
  // The top 24 bits fill a float's mantissa exactly: 0 to 1 - 2^-24 in steps of 2^-24.
  return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{value() * 2 - 1, value() * 2 - 1, value() * 2 - 1};
    if (p.lengthSquared() <= 1.0f) return p;
  }
}

std::string Random::uuid() {
  static const char* hex = "0123456789abcdef";
  std::string s(36, '-');
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    int v = static_cast<int>(engine_() >> 60);
    if (i == 14) v = 4;                  // version 4
    if (i == 19) v = 8 + (v & 3);        // RFC 4122 variant
    s[i] = hex[v];
  }
  return s;
}

uint64_t Random::deviceSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace engine
