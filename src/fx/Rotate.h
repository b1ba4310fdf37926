#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// Turns its object about the world vertical axis at 100 degrees per second of scaled time, keeping
// the pitch and roll it started with.
class Rotate : public engine::Component {
 public:
  void start() override;
  void update() override;

 private:
  engine::Vec3 angle{};  // the world angles written every frame
};
