#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

// The moment in-process game tests run at. The game saves when the day changes, so a run on the
// system clock that crosses midnight could save where the same run an hour earlier does not.
inline constexpr engine::LocalDateTime kTestNow{2026, 3, 10, 12, 0, 0};

inline void fixTheDay(engine::Runtime& rt) { rt.setClock(std::make_unique<engine::FixedClock>(kTestNow)); }
