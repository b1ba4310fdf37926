#include "combat/ObstacleHitbox.h"
