#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The defeat screen: retry and level select (the level driver attaches both), and an arcade
// variant's elements.
class DefeatScreen : public engine::Component {
 public:
  engine::Ref<engine::Button> retryBtn;
  engine::Ref<engine::Button> levelSelectBtn;
  engine::Ref<engine::Button> highscoresBtn;
  engine::Ref<engine::Button> menuBtn;
  engine::Ref<engine::Text> arcadeText;
  engine::Ref<engine::Text> arcadeRecordText;
  engine::Ref<engine::Text> levelsText;

  // The arcade elements show exactly when isArcade, the level-select button and levels label
  // exactly when not; retry and menu are left as they are.
  void setup(bool isArcade);
};
