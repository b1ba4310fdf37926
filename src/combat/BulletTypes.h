#pragma once

#include "engine/content/ContentEnumRange.h"

// Kinds of projectile a shell template can declare; carried as data, read by no rule of play.
enum class BulletTypes : int {
  BULLET = 0,
  SHELL = 1,
  SHELL_FIREBALL = 2,
  NUKE = 3,
};

template <>
struct engine::ContentEnumRange<BulletTypes> {
  static constexpr int first = 0, last = 3;
};
