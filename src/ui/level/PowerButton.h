#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "ui/level/IconTypes.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

class LevelManager;

// An on-screen hold button for a special power: one icon of a fixed set, a highlight overlay while
// held, an enabled and a disabled look. Other code drives it and polls isPressed.
class PowerButton : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<engine::RectTransform> hitArea;  // touch area; its image is made transparent on start
  engine::Ref<engine::GameObject> buttonObject;  // the icon object currently selected
  engine::Ref<engine::GameObject> imageObject;   // carried
  engine::Ref<engine::GameObject> icon_crosshair, icon_boost, icon_grenade, icon_enter, icon_exit, icon_boost2,
      icon_sniper, icon_nuke, icon_frost;
  engine::Ref<engine::CanvasGroup> cg;    // alpha of the whole button
  engine::Ref<engine::GameObject> overlay;  // highlight shown while held
  std::string defaultSprite, disabledSprite;  // backgrounds of the enabled and the disabled button
  bool isPressed = false;
  bool isButtonEnabled = true;
  engine::Ref<engine::Text> extraText, extraTextShadow;  // emptied on start
  engine::Ref<engine::UiImage> buttonBgImage;
  std::vector<engine::Ref<engine::UiImage>> images;  // the images setAlpha sets

  // Hides every icon, then selects the one of `iconType` (a value outside the table keeps the
  // current selection) and shows it exactly when `show`.
  void initIcon(IconTypes iconType, bool show);
  // Selects and shows the exit icon (true) or the enter icon (false); other icons stay as they are.
  void initVehicleIcon(bool inVehicle);
  // Hides the highlight.
  void init();
  void enable();
  // The disabled look; also releases the button.
  void disable();
  // Every image in `images` keeps its colour and takes `alpha`.
  void setAlpha(float alpha);

  // Pointer on the button's area. Down holds the button even while disabled, but the highlight
  // shows only on an enabled button.
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

  void start() override;

 private:
  engine::GameObject* iconFor(IconTypes iconType) const;

  engine::Color defaultColor{1, 1, 1, 1};
  engine::Color defaultPressedColor{1, 1, 1, 1};
  engine::Ref<engine::Button> button;  // carried
  bool inited = false;
  engine::Ref<LevelManager> manager;
};
