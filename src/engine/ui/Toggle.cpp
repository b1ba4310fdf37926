#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool value) { set(value, true); }

void Toggle::setIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::set(bool value, bool notify) {
  if (isOn == value) {
    showGraphic();
    return;
  }
  isOn = value;
  showGraphic();
  if (isOn && group) group->notifyToggleOn(*this);
  if (notify) onValueChanged.invoke(isOn);
}

void Toggle::clicked() {
  // In a group that must keep one on, the toggle that is on stays on.
  if (isOn && group && !group->allowSwitchOff) return;
  setIsOn(!isOn);
}

void Toggle::awake() { showGraphic(); }

// Also at start: a toggle made in code gets its graphic and group after its creation call.
void Toggle::start() {
  showGraphic();
  joinGroup();
}

void Toggle::onEnable() { joinGroup(); }

void Toggle::joinGroup() {
  if (!group) return;
  group->registerToggle(*this);
  // A second toggle enabled on in the group gives way to the first.
  if (isOn)
    for (Toggle* other : group->activeToggles())
      if (other != this) {
        setIsOnWithoutNotify(false);
        break;
      }
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (group) group->unregisterToggle(*this);
}

void Toggle::showGraphic() {
  if (GameObject* g = graphic.get(); g && g != &gameObject()) g->setActive(isOn);
}

}  // namespace engine
