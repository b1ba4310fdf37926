#pragma once

// The icons a power button can show through initIcon.
enum class IconTypes : int {
  CROSSHAIR = 0,
  GRENADE = 1,
  BOOST = 2,
  BOOST_2 = 3,
  SNIPER = 4,
  NUKE = 5,
  FROST = 6,
};
