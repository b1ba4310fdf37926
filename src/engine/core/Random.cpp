#include "engine/core/Random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine_);
}

float Random::value() {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return d(engine_);
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{value() * 2 - 1, value() * 2 - 1, value() * 2 - 1};
    if (p.lengthSquared() <= 1.0f) return p;
  }
}

std::string Random::uuid() {
  static const char* hex = "0123456789abcdef";
  std::uniform_int_distribution<int> d(0, 15);
  std::string s(36, '-');
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    int v = d(engine_);
    if (i == 14) v = 4;                  // version 4
    if (i == 19) v = 8 + (v & 3);        // RFC 4122 variant
    s[i] = hex[v];
  }
  return s;
}

}  // namespace engine
