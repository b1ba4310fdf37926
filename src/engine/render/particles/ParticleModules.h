#pragma once
#include <vector>

#include "engine/content/ContentValueFwd.h"
#include "engine/render/particles/ParticleCurve.h"
#include "engine/render/particles/ParticleGradient.h"
#include "engine/render/particles/RandomColor.h"
#include "engine/render/particles/RandomRange.h"

namespace engine {

// The settings of a ParticleSystem, one plain struct per module. Each is a content field holding a
// JSON object whose keys are the member names below; keys left out keep these defaults. Times are in
// seconds of particle time (scaled game time times the simulation speed), distances in world units,
// angles in degrees.

enum class SimulationSpace { Local = 0, World = 1 };  // content: 0/1 or "local"/"world"

struct MainModule {
  float duration = 5;                 // length of one emission cycle (at least 0.05)
  bool looping = true;                // start a new cycle at the end of each one
  RandomRange startLifetime{5};
  RandomRange startSpeed{5};          // along the shape's direction
  RandomRange startSize{1};
  RandomRange startRotation{0};
  RandomColor startColor{};
  float gravityModifier = 0;          // times the world's gravity, 9.81 down -Y (negative rises)
  float drag = 0;                     // fraction of velocity lost per second, a linear damping
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float simulationSpeed = 1;          // particle time per scaled second; 0 freezes the system
  bool playOnAwake = true;            // play whenever the component becomes enabled and is not playing
  int maxParticles = 1000;            // emissions beyond this many live particles are dropped
};

struct Burst {
  float time = 0;  // seconds into the cycle
  int count = 30;
};

struct EmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second of particle time
  std::vector<Burst> bursts;
};

// Sphere: from inside a ball of `radius`, moving straight out from its centre. Hemisphere: the same,
// limited to the half on the object's forward (+Z) side. Cone: from a disc of `radius` across the
// object's forward axis, moving forward and spreading out to `angle` from it at the disc's rim
// (a point source when radius is 0). A disabled shape emits from the object's origin along forward.
// Rotate the object (e.g. pitch -90) to aim a cone or hemisphere up.
enum class ShapeType { Sphere = 0, Hemisphere = 1, Cone = 2 };  // content: 0..2 or names

struct ShapeModule {
  bool enabled = true;
  ShapeType type = ShapeType::Cone;
  float radius = 1;
  float angle = 25;  // cone half-angle, degrees, 0..90
};

struct SizeOverLifetimeModule {
  bool enabled = false;
  ParticleCurve size;  // multiplies the start size
};

struct ColorOverLifetimeModule {
  bool enabled = false;
  ParticleGradient color;  // multiplies the start colour
};

struct RotationOverLifetimeModule {
  bool enabled = false;
  RandomRange angularVelocity{45};  // degrees per second, drawn per particle
};

template <>
struct ContentValue<MainModule> {
  static void read(const nlohmann::json& j, MainModule& out, const ReadContext& ctx);
};
template <>
struct ContentValue<Burst> {
  static void read(const nlohmann::json& j, Burst& out, const ReadContext& ctx);
};
template <>
struct ContentValue<EmissionModule> {
  static void read(const nlohmann::json& j, EmissionModule& out, const ReadContext& ctx);
};
template <>
struct ContentValue<ShapeModule> {
  static void read(const nlohmann::json& j, ShapeModule& out, const ReadContext& ctx);
};
template <>
struct ContentValue<SizeOverLifetimeModule> {
  static void read(const nlohmann::json& j, SizeOverLifetimeModule& out, const ReadContext& ctx);
};
template <>
struct ContentValue<ColorOverLifetimeModule> {
  static void read(const nlohmann::json& j, ColorOverLifetimeModule& out, const ReadContext& ctx);
};
template <>
struct ContentValue<RotationOverLifetimeModule> {
  static void read(const nlohmann::json& j, RotationOverLifetimeModule& out, const ReadContext& ctx);
};

}  // namespace engine
