/*
 * Keeps a shell's age and its position at each physics step; the position stops updating once the
 * shell has exploded.
 */
#include "combat/BulletHitbox.h"

#include "combat/Bullet.h"
#include "engine/core/Runtime.h"

void BulletHitbox::start() { lastPos = transform().position(); }

void BulletHitbox::update() { lifeTime += runtime().time().deltaTime; }

void BulletHitbox::fixedUpdate() {
  if (bullet && bullet->hasExploded) return;
  lastPos = transform().position();
}
