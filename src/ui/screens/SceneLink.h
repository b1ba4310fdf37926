#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// A way back: its button (or Escape) puts up the loading cover and loads `scene`. For screens that
// need nothing else, such as the characters scene.
class SceneLink : public engine::Component {
 public:
  static constexpr const char* kLoadingTemplate = "prefabs/UI/LoadingScreen";

  engine::Ref<engine::Button> button;
  std::string scene;

  void follow();

  void start() override;
  void update() override;

 private:
  bool followed_ = false;
};
