#include "engine/render/particles/RandomRange.h"

#include "engine/core/Random.h"

namespace engine {

float RandomRange::pick(Random& random) const {
  if (min == max) return min;
  return min + (max - min) * random.value();
}

void ContentValue<RandomRange>::read(const nlohmann::json& j, RandomRange& out, const ReadContext& ctx) {
  if (j.is_number()) {
    out = RandomRange(j.get<float>());
    return;
  }
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ctx.fail("expected a number or [min, max]");
  out = RandomRange(j[0].get<float>(), j[1].get<float>());
}

}  // namespace engine
