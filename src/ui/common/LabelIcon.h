#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// An icon that belongs to a label, such as the clock before a time: after every frame `icon` is
// shown while `label` has text and hidden while it is empty, so no icon stands alone.
class LabelIcon : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::GameObject> icon;

  void lateUpdate() override;
};
