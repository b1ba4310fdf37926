/*
 * Lights or darkens a star by switching both of its objects together and recording the result in
 * isActive.
 */
#include "ui/level/LevelStar.h"

#include "engine/core/GameObject.h"

void LevelStar::setActive() {
  isActive = true;
  if (starDefault) starDefault->setActive(true);
  if (starGlow) starGlow->setActive(true);
}

void LevelStar::setInactive() {
  isActive = false;
  if (starDefault) starDefault->setActive(false);
  if (starGlow) starGlow->setActive(false);
}
