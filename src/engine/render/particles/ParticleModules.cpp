/*
 * Fills the particle module structs from JSON objects. Each read function builds a table that ties
 * key names to fields of its output, and readKeys walks the object's keys and hands each value to
 * the matching entry. Limits that the field types cannot express are checked afterwards on the
 * filled struct. Supporting a new setting means adding the field to its table; until then its key
 * is rejected as unknown.
 */
#include "engine/render/particles/ParticleModules.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/content/ContentValue.h"

namespace engine {
namespace {
using nlohmann::json;

// One key of a module object and how to read it.
struct KeyReader {
  const char* name;
  std::function<void(const json&, const ReadContext&)> read;
};

// The field's type selects the ContentValue reader. The lambda holds a reference to the field, so
// an entry must not outlive the struct it fills; the tables here last for one readKeys call.
template <class V>
KeyReader key(const char* name, V& target) {
  return {name, [&target](const json& v, const ReadContext& c) { ContentValue<V>::read(v, target, c); }};
}

// An enumeration written as its index or its lower-case name.
template <class E>
KeyReader enumKey(const char* name, E& target, std::initializer_list<const char*> names) {
  // Copied because an initializer_list does not own its elements, and the reader runs after this
  // function has returned.
  std::vector<std::string> known(names.begin(), names.end());
  return {name, [&target, known](const json& v, const ReadContext& c) {
            std::string expected = "expected one of";
            for (size_t i = 0; i < known.size(); ++i) expected += " \"" + known[i] + "\" (" + std::to_string(i) + ")";
            if (v.is_number_integer()) {
              // The names must be listed in enumerator order, counting from 0: for the shape type,
              // both 2 and "cone" become ShapeType::Cone.
              target = static_cast<E>(readContentInteger(v, 0, static_cast<int>(known.size()) - 1, c, "an index"));
              return;
            }
            if (v.is_string()) {
              for (size_t i = 0; i < known.size(); ++i)
                if (v.get<std::string>() == known[i]) {
                  target = static_cast<E>(i);
                  return;
                }
            }
            c.fail(expected);
          }};
}

// Reads a module object: every key must be one of the table's.
void readKeys(const json& j, const ReadContext& ctx, const char* module, std::initializer_list<KeyReader> table) {
  if (!j.is_object()) ctx.fail(std::string("expected a ") + module + " object");
  // The loop runs over the keys present, not over the table, so a field whose key is left out
  // keeps the value `out` came with.
  for (const auto& [name, value] : j.items()) {
    // Lets any module object carry a note, whatever its value.
    if (name == "comment") continue;
    const KeyReader* match = nullptr;
    for (const KeyReader& k : table)
      if (name == k.name) match = &k;
    ReadContext at = ctx.at(name);
    if (!match) {
      std::string expected = std::string("expected a key of ") + module + ":";
      for (const KeyReader& k : table) expected += std::string(" ") + k.name;
      // `match` is null here and is used just below, so this counts on fail not returning.
      at.fail(expected);
    }
    match->read(value, at);
  }
}
}  // namespace

void ContentValue<MainModule>::read(const json& j, MainModule& out, const ReadContext& ctx) {
  readKeys(j, ctx, "main module",
           {key("duration", out.duration), key("looping", out.looping), key("startLifetime", out.startLifetime),
            key("startSpeed", out.startSpeed), key("startSize", out.startSize), key("startRotation", out.startRotation),
            key("startColor", out.startColor), key("gravityModifier", out.gravityModifier), key("drag", out.drag),
            enumKey("simulationSpace", out.simulationSpace, {"local", "world"}),
            key("simulationSpeed", out.simulationSpeed), key("playOnAwake", out.playOnAwake),
            key("maxParticles", out.maxParticles)});
  // Tests the field rather than the JSON, so a value that was already in `out` is held to the
  // limit too.
  if (out.duration < 0.05f) ctx.at("duration").fail("expected a duration of at least 0.05 s");
  if (out.maxParticles < 0) ctx.at("maxParticles").fail("expected a count of 0 or more");
}

void ContentValue<Burst>::read(const json& j, Burst& out, const ReadContext& ctx) {
  readKeys(j, ctx, "burst", {key("time", out.time), key("count", out.count)});
}

void ContentValue<EmissionModule>::read(const json& j, EmissionModule& out, const ReadContext& ctx) {
  readKeys(j, ctx, "emission module",
           {key("enabled", out.enabled), key("rateOverTime", out.rateOverTime), key("bursts", out.bursts)});
}

void ContentValue<ShapeModule>::read(const json& j, ShapeModule& out, const ReadContext& ctx) {
  readKeys(j, ctx, "shape module",
           {key("enabled", out.enabled), enumKey("type", out.type, {"sphere", "hemisphere", "cone"}),
            key("radius", out.radius), key("angle", out.angle)});
  // Applies to spheres and disabled shapes as well, though the angle describes a cone. Exactly 0
  // and 90 pass.
  if (out.angle < 0 || out.angle > 90) ctx.at("angle").fail("expected a cone angle from 0 to 90 degrees");
}

// Switching the module on without a `size` key leaves a default curve empty, and an empty curve
// evaluates to 1, so sizes stay as they were.
void ContentValue<SizeOverLifetimeModule>::read(const json& j, SizeOverLifetimeModule& out, const ReadContext& ctx) {
  readKeys(j, ctx, "size over lifetime module", {key("enabled", out.enabled), key("size", out.size)});
}

void ContentValue<ColorOverLifetimeModule>::read(const json& j, ColorOverLifetimeModule& out,
                                                 const ReadContext& ctx) {
  readKeys(j, ctx, "colour over lifetime module", {key("enabled", out.enabled), key("color", out.color)});
}

// A plain number for `angularVelocity` gives one constant speed, a pair a range to draw from.
void ContentValue<RotationOverLifetimeModule>::read(const json& j, RotationOverLifetimeModule& out,
                                                    const ReadContext& ctx) {
  readKeys(j, ctx, "rotation over lifetime module",
           {key("enabled", out.enabled), key("angularVelocity", out.angularVelocity)});
}

}  // namespace engine
