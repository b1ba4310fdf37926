/*
 * Reads a curve's keys from content and interpolates between them. The reader insists on ascending
 * ages because evaluate takes the first key at or past the age as the end of its segment.
 */
#include "engine/render/particles/ParticleCurve.h"

#include "engine/content/ContentValue.h"

namespace engine {

float ParticleCurve::evaluate(float age) const {
  if (keys.empty()) return 1;
  if (age <= keys.front().age) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Two keys of equal age make a step: after (0, 1), (0.5, 1), (0.5, 3), age 0.5 still gives 1
    // and later ages start from 3.
    if (age <= b.age) {
      float span = b.age - a.age;
      float t = span > 0 ? (age - a.age) / span : 1;
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

void ContentValue<ParticleCurve>::read(const nlohmann::json& j, ParticleCurve& out, const ReadContext& ctx) {
  out.keys.clear();
  if (j.is_number()) {
    out.keys.push_back({0, readContentFloat(j, ctx)});
    return;
  }
  if (!j.is_array() || j.empty()) ctx.fail("expected a number or keys [[age, value], ...]");
  // Below the lowest legal age, so the first key may be 0.
  float previous = -1;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
      ctx.at(i).fail("expected a key [age, value]");
    float age = readContentFloat(k[0], ctx.at(i));
    if (age < previous || age < 0 || age > 1) ctx.at(i).fail("expected key ages ascending from 0 to 1");
    previous = age;
    out.keys.push_back({age, readContentFloat(k[1], ctx.at(i))});
  }
}

}  // namespace engine
