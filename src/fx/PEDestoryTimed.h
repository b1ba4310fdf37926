#pragma once
#include "engine/core/Component.h"

// A marker that effect objects may carry; it has no fields and no behaviour.
class PEDestoryTimed : public engine::Component {};
