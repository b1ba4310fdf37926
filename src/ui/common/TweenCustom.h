#pragma once
#include <vector>

#include "engine/core/Tweens.h"

namespace engine {
class GameObject;
}

// Zoom pulses shared by the whole process: scale an object to a size and, unless the reset speed is
// -1, back to the scale it had. The handles of the last ten zooms are kept in a ring (never read
// back); the ring is made once, on the first zoom.
class TweenCustom {
 public:
  static constexpr int kSlots = 10;
  static inline std::vector<engine::Tweens::Handle> zoomObjects;  // 0: an empty slot

  // Scales `target` uniformly to `targetScale` in `duration` s; then, unless `resetSpeed` is -1,
  // back to its x scale of this moment in `resetSpeed` s. A missing target is ignored.
  static void Zoom(engine::GameObject* target, float duration, float targetScale, float resetSpeed);
  // The slot the next zoom writes.
  static int nextSlot() { return zoomCounter; }
  // Forgets the ring, as a new process would start.
  static void reset();

 private:
  static inline int zoomCounter = 0;
};
