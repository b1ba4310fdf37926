/*
 * Picks a number between two ends and reads a constant or a pair from content.
 */
#include "engine/render/particles/RandomRange.h"

#include "engine/content/ContentValue.h"
#include "engine/core/Random.h"

namespace engine {

float RandomRange::pick(Random& random) const {
  if (min == max) return min;
  // The range 2 to 6 with a draw of 0.25 gives 3. Ends in descending order work too, as the
  // difference is then negative.
  return min + (max - min) * random.value();
}

void ContentValue<RandomRange>::read(const nlohmann::json& j, RandomRange& out, const ReadContext& ctx) {
  if (j.is_number()) {
    out = RandomRange(readContentFloat(j, ctx));
    return;
  }
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ctx.fail("expected a number or [min, max]");
  out = RandomRange(readContentFloat(j[0], ctx.at(0)), readContentFloat(j[1], ctx.at(1)));
}

}  // namespace engine
