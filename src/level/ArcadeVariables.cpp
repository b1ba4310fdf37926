#include "level/ArcadeVariables.h"
