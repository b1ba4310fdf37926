/*
 * Reads a gradient's colour keys from content and blends the two keys around a given age. The
 * search in evaluate depends on the ascending order that the reader enforces.
 */
#include "engine/render/particles/ParticleGradient.h"

#include "engine/content/ContentValue.h"

namespace engine {
namespace {
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color ParticleGradient::evaluate(float age) const {
  if (keys.empty()) return {1, 1, 1, 1};
  if (age <= keys.front().age) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (age <= b.age) {
      float span = b.age - a.age;
      // With keys at 0.2 and 0.6, age 0.3 gives t = 0.1 / 0.4 = 0.25, a quarter of the way to the
      // later colour.
      return mix(a.color, b.color, span > 0 ? (age - a.age) / span : 1);
    }
  }
  return keys.back().color;
}

void ContentValue<ParticleGradient>::read(const nlohmann::json& j, ParticleGradient& out, const ReadContext& ctx) {
  out.keys.clear();
  if (!j.is_array() || j.empty()) ctx.fail("expected keys [[age, [r, g, b(, a)]], ...]");
  float previous = -1;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) ctx.at(i).fail("expected a key [age, colour]");
    float age = readContentFloat(k[0], ctx.at(i));
    // Equal ages pass, which allows a hard change of colour.
    if (age < previous || age < 0 || age > 1) ctx.at(i).fail("expected key ages ascending from 0 to 1");
    previous = age;
    ParticleGradient::Key key{age, {}};
    // The nested context points errors at entry 1 of key i, the colour itself.
    ContentValue<Color>::read(k[1], key.color, ctx.at(i).at(1));
    out.keys.push_back(key);
  }
}

}  // namespace engine
