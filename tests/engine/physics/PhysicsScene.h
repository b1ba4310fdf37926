#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

// A runtime with a real Bullet world and helpers that build small scenes in code.
class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::Runtime rt{KESTRAVA_SOURCE_DIR "/tests/engine/physics/fixtures"};

  engine::PhysicsWorld& world() { return rt.system<engine::PhysicsWorld>(); }

  engine::GameObject& object(const std::string& name, engine::Vec3 position, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = rt.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  engine::BoxCollider& box(const std::string& name, engine::Vec3 position, engine::Vec3 size = {1, 1, 1}) {
    auto& c = object(name, position).addComponent<engine::BoxCollider>();
    c.setSize(size);
    return c;
  }
  // A static floor whose top is at y = 0.
  engine::BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  // A body of mass 1 with a sphere collider, no drag and no spin cap unless told.
  engine::RigidBody& ball(const std::string& name, engine::Vec3 position, float radius = 0.5f) {
    engine::GameObject& o = object(name, position);
    o.addComponent<engine::SphereCollider>().setRadius(radius);
    auto& rb = o.addComponent<engine::RigidBody>();
    rb.angularDrag = 0;
    rb.maxAngularVelocity = 90000;
    return rb;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) rt.tick(kStep);
  }
  // Names of the hit objects, in the order returned.
  static std::string names(const std::vector<engine::RaycastHit>& hits) {
    std::string out;
    for (const auto& h : hits) out += (out.empty() ? "" : " ") + h.gameObject().name();
    return out;
  }
};
