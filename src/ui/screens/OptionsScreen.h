#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

// The settings screen over the level select: sound, music, the reminder notification and vibration.
// Each change goes into the save data at once; closing the screen saves the game and shows the
// interface it covered. Escape closes it too.
class OptionsScreen : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/UI/OptionsScreen";

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> notificationsToggle;
  engine::Ref<engine::Toggle> vibrationToggle;  // on = vibrate stored false

  // Shows the stored settings and hides `_hiddenUI` until the screen closes.
  void init(engine::GameObject* _hiddenUI);
  void toggleSound();
  void toggleMusic();
  void toggleNotifications();
  void toggleVibrationHit();
  void exit();

  void update() override;

 private:
  engine::Ref<engine::GameObject> hiddenUI;
  bool closed_ = false;
};
