#pragma once

// Kinds of projectile a shell template can declare; carried as data, read by no rule of play.
enum class BulletTypes : int {
  BULLET = 0,
  SHELL = 1,
  SHELL_FIREBALL = 2,
  NUKE = 3,
};
