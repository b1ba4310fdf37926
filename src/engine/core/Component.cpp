/*
 * Keeps the enabled flag and the onEnable and onDisable hooks in step, and reaches the runtime
 * through the owner, which must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  runtime().noteEnableChange();
  // Before awake or on an inactive object only the flag changes; no hook runs here.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled && !enableDelivered_) {
    // Set before the hook, so a setEnabled call made inside it sees the current state.
    enableDelivered_ = true;
    onEnable();
  } else if (!enabled && enableDelivered_) {
    enableDelivered_ = false;
    onDisable();
  }
}

void Component::startRoutine(Routine routine) {
  if (!alive() || !owner_->activeInHierarchy()) return;
  runtime().routines().start(*this, std::move(routine));
}

}  // namespace engine
