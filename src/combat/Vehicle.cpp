#include "combat/Vehicle.h"
