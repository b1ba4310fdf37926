#pragma once
#include "engine/core/Component.h"

// A marker for the object that holds a level's spare objects; it has no fields and no behaviour.
class GarbageObjects : public engine::Component {};
