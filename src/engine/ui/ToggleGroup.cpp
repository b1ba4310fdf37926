/*
 * Holds the enabled toggles of a group and switches the others off when one turns on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : toggles_)
    if (t && t->isOn) on.push_back(t.get());
  return on;
}

void ToggleGroup::notifyToggleOn(Toggle& keep) {
  // A copy is walked because setIsOn runs handlers, and one that disables a toggle changes
  // toggles_.
  auto members = toggles_;
  for (auto& t : members)
    if (t && t.get() != &keep && t->isOn) t->setIsOn(false);
}

void ToggleGroup::registerToggle(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  // Toggle joins from both onEnable and start; the search keeps a single entry.
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

}  // namespace engine
