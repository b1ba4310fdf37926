/*
 * Lights up to three stars by count through direct references, and separately calls animate on
 * unlit stars found by name under the Padding child. Both paths skip an absent object or one
 * without a LevelStar.
 */
#include "ui/level/LevelStars.h"

#include <string>

#include "engine/core/GameObject.h"
#include "ui/level/LevelStar.h"

namespace {
LevelStar* starOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->getComponent<LevelStar>() : nullptr;
}
}  // namespace

void LevelStars::init(int numStars) {
  // Clears all three first, so init can be repeated with a lower count: after init(3), init(1)
  // leaves star1 alone lit.
  for (auto* star : {&star1, &star2, &star3})
    if (LevelStar* s = starOf(*star)) s->setInactive();
  if (numStars <= 0) return;
  if (LevelStar* s = starOf(star1)) s->setActive();
  if (numStars >= 2)
    if (LevelStar* s = starOf(star2)) s->setActive();
  if (numStars >= 3)
    if (LevelStar* s = starOf(star3)) s->setActive();
}

void LevelStars::animate(int numStars) {
  engine::Transform* padding = transform().find("Padding");
  if (!padding) return;
  for (int i = 1; i <= numStars && i <= 3; ++i) {
    engine::Transform* child = padding->find("star" + std::to_string(i));
    LevelStar* star = child ? child->gameObject().getComponent<LevelStar>() : nullptr;
    if (star && !star->isActive) star->animate();
  }
}
