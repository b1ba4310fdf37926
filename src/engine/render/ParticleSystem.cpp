/*
 * Simulates particles on the CPU: each step ages, moves and removes the live ones, then walks the
 * emission cycle and adds newborns. Newborns are made from the shape and main settings, in world
 * or object space, and aged by the part of the step they have already lived. Both emission and the
 * public writes mark sizes and colours stale, and the first read afterwards derives them. The
 * particle list stays in birth order and within the capacity, which is checked again at each step
 * because the settings are public.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinimumDuration = 0.05f;
// Room reserved up front so steady emission does not reallocate; larger maxima grow on demand.
constexpr size_t kReserveLimit = 4096;

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

size_t ParticleSystem::capacity() const { return static_cast<size_t>(std::max(main.maxParticles, 0)); }

Material ParticleSystem::defaultMaterial() {
  Material m;
  m.unlit = true;
  m.transparent = true;
  m.renderQueue = 3000;
  return m;
}

// ---------------------------------------------------------------- playing

void ParticleSystem::play() {
  // Both flags are needed: a finished one-shot cycle still counts as playing while its particles
  // live, and may be restarted then.
  if (playing_ && cycleRunning_) return;
  playing_ = true;
  cycleRunning_ = true;
  cycleTime_ = 0;
  rateRemainder_ = 0;
}

void ParticleSystem::stop() {
  playing_ = false;
  cycleRunning_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::setMaxParticles(int count) {
  main.maxParticles = std::max(count, 0);
  // Particles are appended at the end, so cutting the tail drops the newest.
  if (particles_.size() > capacity()) particles_.resize(capacity());
}

// ---------------------------------------------------------------- particles

void ParticleSystem::emit(int count) {
  // Age 0 means born right now, so no movement is applied before the particle is added.
  for (int i = 0; i < count; ++i) emitAged(0);
}

void ParticleSystem::emit(const EmitParams& params, int count) {
  for (int i = 0; i < count && particles_.size() < capacity(); ++i) {
    particles_.push_back(makeParticle(&params));
    stale_ = true;
  }
}

size_t ParticleSystem::getParticles(std::span<Particle> buffer) const {
  // Derives sizes and colours first, so that the copies carry current values.
  refreshAll();
  size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return n;
}

void ParticleSystem::setParticles(std::span<const Particle> buffer, size_t count) {
  // The smallest of the three limits wins: a count of 10 with a buffer of 8 and a capacity of 5
  // keeps 5.
  size_t n = std::min({count, buffer.size(), capacity()});
  particles_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  stale_ = true;
}

float ParticleSystem::currentSize(const Particle& particle) const {
  float factor = sizeOverLifetime.enabled ? sizeOverLifetime.size.evaluate(particle.normalizedAge()) : 1.0f;
  return particle.startSize * factor;
}

Color ParticleSystem::currentColor(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.startColor;
  return multiply(particle.startColor, colorOverLifetime.color.evaluate(particle.normalizedAge()));
}

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
  if (main.simulationSpace == SimulationSpace::World) return particle.position;
  // Applies rotation and position but not the object's scale.
  return transform().position() + transform().rotation() * particle.position;
}

// ---------------------------------------------------------------- simulation

void ParticleSystem::awake() { particles_.reserve(std::min(capacity(), kReserveLimit)); }

void ParticleSystem::onEnable() {
  // Enabling again during play leaves the running cycle where it was.
  if (main.playOnAwake && !playing_) play();
}

void ParticleSystem::update() { advance(runtime().time().deltaTime * main.simulationSpeed); }

void ParticleSystem::advance(float seconds) {
  // The maximum may have been lowered through the public settings since the last step.
  if (particles_.size() > capacity()) particles_.resize(capacity());
  // Written as a negated comparison so that NaN is turned away as well as zero and negative time.
  if (!(seconds > 0)) return;
  // One pass ages and moves every particle and closes up behind the dead ones. What is the same
  // for every particle is worked out once, with the same arithmetic as step().
  const Vec3 pull = gravity() * seconds;
  const bool dragged = main.drag > 0;
  // With drag 2 and a step of 0.1 s, 0.8 of the velocity remains. The floor of 0 keeps strong drag
  // or a long step from reversing the motion.
  const float keep = std::max(0.0f, 1.0f - main.drag * seconds);
  auto live = particles_.begin();
  for (auto it = particles_.begin(); it != particles_.end(); ++it) {
    Particle& p = *it;
    p.remainingLifetime -= seconds;
    p.velocity += pull;
    if (dragged) p.velocity *= keep;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
    if (p.remainingLifetime <= 0) continue;
    // Survivors move down over the gaps in their old order; until the first death both iterators
    // are equal and nothing is copied.
    if (live != it) *live = p;
    ++live;
  }
  particles_.erase(live, particles_.end());
  // Emission comes after the movement pass because newborns are aged on their own; the other way
  // round they would be moved twice.
  if (playing_ && cycleRunning_) runEmission(seconds);
  // Checked after emission, so a one-shot cycle that ended in this step without live particles
  // stops playing at once.
  if (playing_ && !cycleRunning_ && particles_.empty()) playing_ = false;
  stale_ = true;
}

// Walks the cycle through this step's time, wrapping for looping systems, and emits what falls due.
// A particle born part-way through the step is aged by the rest of it, so a sped-up system looks the
// same as a slow one sampled less often.
void ParticleSystem::runEmission(float seconds) {
  // The floor guarantees that a looping cycle uses up time; with a duration of 0 the loop below
  // would never end.
  const float duration = std::max(main.duration, kMinimumDuration);
  float remaining = seconds;
  while (remaining > 0 && cycleRunning_) {
    const float t0 = cycleTime_;
    const float left = duration - t0;
    const bool reachesEnd = remaining >= left;
    // If the duration was lowered below the current cycle time, `left` is negative; the segment is
    // then 0 and the cycle ends without using any time.
    const float segment = reachesEnd ? std::max(left, 0.0f) : remaining;
    const float t1 = reachesEnd ? duration : t0 + segment;
    // With a duration of 1, a cycle time of 0.75 and 0.5 s to go, the segment is 0.25 and `after`
    // is 0.25, which a looping system spends in its next cycle.
    const float after = remaining - segment;
    if (emission.enabled) {
      for (const Burst& burst : emission.bursts) {
        // The interval includes its start and excludes its end, so a burst on the border between
        // two steps fires once. A burst timed exactly at the duration does not fire.
        if (burst.time >= t0 && burst.time < t1)
          for (int i = 0; i < burst.count; ++i) emitAged(t1 - burst.time + after);
      }
      if (emission.rateOverTime > 0) {
        // At 10 per second a segment of 0.25 s owes 2.5 particles: 2 are emitted and 0.5 is
        // carried, so the next such segment emits 3.
        rateRemainder_ += emission.rateOverTime * segment;
        int due = static_cast<int>(rateRemainder_);
        rateRemainder_ -= static_cast<float>(due);
        for (int k = 0; k < due; ++k) {
          // Spreads births evenly, the last at the segment's end: 2 due in 0.25 s from time 0 are
          // born at 0.125 and 0.25.
          float born = t0 + segment * static_cast<float>(k + 1) / static_cast<float>(due);
          emitAged(t1 - born + after);
        }
      }
    }
    remaining = after;
    cycleTime_ = t1;
    if (reachesEnd) {
      if (main.looping)
        cycleTime_ = 0;
      else
        cycleRunning_ = false;
    }
  }
}

void ParticleSystem::emitAged(float age) {
  // Tested before the particle is made, so a full system takes no random draws for it.
  if (particles_.size() >= capacity()) return;
  Particle p = makeParticle(nullptr);
  if (age > 0) {
    step(p, age, gravity());
    // A particle whose whole life fits inside the step is never added.
    if (p.remainingLifetime <= 0) return;
  }
  particles_.push_back(p);
  stale_ = true;
}

Particle ParticleSystem::makeParticle(const EmitParams* params) {
  Random& random = runtime().random();
  Vec3 position, direction;
  // The shape is sampled even when `params` gives the position and velocity, whereas lifetime,
  // size and colour are picked only when not given.
  shapeSample(position, direction);
  // World-space particles take the object's pose once, at birth, and do not follow it later.
  if (main.simulationSpace == SimulationSpace::World) {
    Quat rotation = transform().rotation();
    position = transform().position() + rotation * position;
    direction = rotation * direction;
  }
  Particle p;
  float speed = main.startSpeed.pick(random);
  // A given position or velocity is used as it is, so it must already be in simulation space.
  p.position = params && params->position ? *params->position : position;
  p.velocity = params && params->velocity ? *params->velocity : direction * speed;
  float lifetime = params && params->startLifetime ? *params->startLifetime : main.startLifetime.pick(random);
  // Keeps the starting lifetime above zero even if the settings give zero or less.
  p.startLifetime = std::max(lifetime, 1e-4f);
  p.remainingLifetime = p.startLifetime;
  p.startSize = params && params->startSize ? *params->startSize : main.startSize.pick(random);
  p.rotation = main.startRotation.pick(random);
  p.startColor = params && params->startColor ? *params->startColor : main.startColor.pick(random);
  p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.pick(random) : 0;
  return p;
}

// A birth point and unit direction in the object's own frame.
void ParticleSystem::shapeSample(Vec3& position, Vec3& direction) {
  position = Vec3::zero();
  direction = Vec3::forward();
  if (!shape.enabled) return;
  Random& random = runtime().random();
  switch (shape.type) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      Vec3 v = random.insideUnitSphere();
      if (shape.type == ShapeType::Hemisphere) v.z = std::fabs(v.z);
      position = v * shape.radius;
      // Too close to the centre there is no reliable direction to normalise, so forward stays.
      if (v.lengthSquared() > 1e-8f) direction = v.normalized();
      break;
    }
    case ShapeType::Cone: {
      float around = random.value() * 2 * 3.14159265358979f;
      float out = std::sqrt(random.value());  // uniform over the disc
      position = {std::cos(around) * out * shape.radius, std::sin(around) * out * shape.radius, 0};
      // The tilt grows with the distance from the axis: at an angle of 30, a particle born halfway
      // out leans by 15 degrees and one at the centre goes straight ahead.
      float tilt = shape.angle * out * kDegToRad;
      direction = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt)};
      break;
    }
  }
}

Vec3 ParticleSystem::gravity() const {
  Vec3 g{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == SimulationSpace::World || main.gravityModifier == 0) return g;
  // Object-space velocities need the world's downward pull turned into the object's frame, so
  // particles still fall down when the object is tilted.
  return transform().rotation().inverse() * g;
}

// Must keep the same arithmetic and order as the loop in advance(): velocity changes first and the
// new velocity moves the particle.
void ParticleSystem::step(Particle& p, float seconds, Vec3 g) const {
  p.remainingLifetime -= seconds;
  p.velocity += g * seconds;
  if (main.drag > 0) p.velocity *= std::max(0.0f, 1.0f - main.drag * seconds);
  p.position += p.velocity * seconds;
  p.rotation += p.angularVelocity * seconds;
}

// Can run from const readers because the particles and the flag are mutable; repeated reads
// without a change in between cost nothing.
void ParticleSystem::refreshAll() const {
  if (!stale_) return;
  for (Particle& p : particles_) refresh(p);
  stale_ = false;
}

void ParticleSystem::refresh(Particle& p) const {
  p.size = currentSize(p);
  p.color = currentColor(p);
}

}  // namespace engine
