#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

class Bullet;

// The companion of a shell: follows its own position every physics step and counts its age.
class BulletHitbox : public engine::Component {
 public:
  engine::Ref<Bullet> bullet;  // set by the shell's setup
  float lifeTime = 0;          // seconds since start, scaled time

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  float hitRadius = -1;
  engine::Vec3 lastPos;
};
