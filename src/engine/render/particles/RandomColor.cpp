/*
 * Picks a colour between two ends and reads either one colour or a pair from content.
 */
#include "engine/render/particles/RandomColor.h"

#include "engine/content/ContentValue.h"
#include "engine/core/Random.h"

namespace engine {

Color RandomColor::pick(Random& random) const {
  // A constant colour takes no draw, so it leaves the random sequence untouched.
  if (min == max) return min;
  float t = random.value();
  return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
          min.a + (max.a - min.a) * t};
}

void ContentValue<RandomColor>::read(const nlohmann::json& j, RandomColor& out, const ReadContext& ctx) {
  // The first element tells the forms apart: in [1, 0, 0] it is a number, in a pair an array.
  if (j.is_array() && j.size() == 2 && j[0].is_array()) {
    ContentValue<Color>::read(j[0], out.min, ctx.at(0));
    ContentValue<Color>::read(j[1], out.max, ctx.at(1));
    return;
  }
  if (!j.is_array()) ctx.fail("expected a colour [r, g, b(, a)] or two colours [[...], [...]]");
  Color c;
  ContentValue<Color>::read(j, c, ctx);
  out = RandomColor(c);
}

}  // namespace engine
