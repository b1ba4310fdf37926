#pragma once

// Which screen is up; never saved. Scoped, as MENU is also a music track.
enum class GameStates : int {
  LEVEL_SELECT = 0,
  LEVEL = 1,
  HIGHSCOERS = 2,
  MENU = 3,
  PROFILE = 4,
  MUSIC = 6,
  UPGRADES = 7,
  SPLASH = 8,
};
