/*
 * Owns the coroutine handles of started routines and destroys each one when it finishes, when its
 * owner is gone or inactive at the resume pass, or on clear().
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
}

void RoutineScheduler::start(Component& owner, Routine routine) {
  if (routine.done()) return;  // finished before its first wait
  routines_.push_back({Ref<Component>(&owner), routine.release()});
}

void RoutineScheduler::resumeAll() {
  // Routines started during this pass wait for the next frame.
  size_t count = routines_.size();
  // A resumed routine may start another and reallocate routines_, so entries are reached by index
  // and the handle is copied. Finished entries are only nulled here, which keeps indexes stable
  // until the final erase.
  for (size_t i = 0; i < count; ++i) {
    Component* owner = routines_[i].owner.get();
    auto handle = routines_[i].handle;
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      handle.destroy();
      routines_[i].handle = nullptr;
      continue;
    }
    handle.resume();
    if (handle.done()) {
      handle.destroy();
      routines_[i].handle = nullptr;
    }
  }
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
