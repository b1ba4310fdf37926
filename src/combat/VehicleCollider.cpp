#include "combat/VehicleCollider.h"
