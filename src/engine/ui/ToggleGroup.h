#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: at most one is on. Without allowSwitchOff a click on the toggle that
// is on leaves it on, so exactly one stays on once one has been chosen. Toggles join the group
// named in their `group` field while they are enabled.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles that are on (at most one after any change through the group).
  std::vector<Toggle*> activeToggles() const;
  bool anyTogglesOn() const { return !activeToggles().empty(); }
  // Turns every toggle but `keep` off.
  void notifyToggleOn(Toggle& keep);
  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
