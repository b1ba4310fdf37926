#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Three stars, lit by count: on the victory screen and on the level-select buttons. The stars are
// also the children "star1".."star3" of a child named "Padding".
class LevelStars : public engine::Component {
 public:
  engine::Ref<engine::GameObject> star1;
  engine::Ref<engine::GameObject> star2;
  engine::Ref<engine::GameObject> star3;

  // Lights the first numStars stars (none for 0 or less, three for 3 or more).
  void init(int numStars);
  // Starts the animation of every unlit star up to numStars (at most 3; missing stars are skipped).
  void animate(int numStars);
};
