#pragma once

#include "engine/core/Component.h"

// Marks the colliders of its object as an obstacle: a shell explodes on it while no attempt is
// running (before the first shot and after the end), and flies through it during play.
class ObstacleHitbox : public engine::Component {};
