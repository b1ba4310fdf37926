#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Tweens.h"

namespace engine {
class GameObject;
}

// A zoom pulse of one caller: as TweenCustom::Zoom, keeping the last scale tween it started in
// currentZoom. The return step still runs when the instance is gone before it.
class TweenCustomObject {
 public:
  TweenCustomObject() = default;
  ~TweenCustomObject() { life_->alive = false; }
  TweenCustomObject(const TweenCustomObject&) = delete;
  TweenCustomObject& operator=(const TweenCustomObject&) = delete;

  engine::Tweens::Handle currentZoom = 0;

  void Zoom(engine::GameObject* target, float duration, float targetScale, float resetSpeed);

 private:
  std::shared_ptr<engine::LifeToken> life_ = std::make_shared<engine::LifeToken>();
};
