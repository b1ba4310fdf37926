#pragma once
#include "engine/core/Component.h"

// A label that names the level being played: its own Text reads "LEVEL " and the number of the
// active scene ("Scenes/Levels/L_12" gives "LEVEL 12"), written before its first frame; empty in a
// scene without a number.
class LevelNumberText : public engine::Component {
 public:
  static constexpr const char* kPrefix = "LEVEL ";

  void start() override;
};
