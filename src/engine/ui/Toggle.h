#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class ToggleGroup;

// A canvas on/off control. A click flips isOn (in an exclusive group: turns it on, and the group
// turns the others off). `graphic` (a child object, e.g. a check mark) is active exactly while the
// toggle is on. onValueChanged runs with the new value whenever isOn changes through setIsOn or a
// click.
class Toggle : public Selectable {
 public:
  bool isOn = true;
  Ref<GameObject> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  void setIsOn(bool value);
  // Changes the value without running the handlers (to show a stored setting).
  void setIsOnWithoutNotify(bool value);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  void clicked() override;

 private:
  void set(bool value, bool notify);
  void showGraphic();
  void joinGroup();
};

}  // namespace engine
