/*
 * Ties the type and field names used in content files to the level folder's classes. Each entry
 * pairs a key with a pointer to a member, so the strings are the contract with the content: a
 * member can be renamed here freely, but a changed string no longer matches files that use the old
 * one.
 */
#include "level/LevelComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "combat/PlayerCharacter.h"
#include "engine/render/Camera.h"
#include "level/ArcadeVariables.h"
#include "level/InputManager.h"
#include "level/LevelManager.h"
#include "level/LevelObjectives.h"
#include "level/TutorialText.h"
#include "ui/level/UI_game.h"

using engine::field;
using engine::required;

// Component types of this subsystem that content files may name.
void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<LevelManager>("LevelManager", {
      // The interface and the HUD are found in the scene when they are not set; a level cannot be
      // played or finished without the rest.
      field("UI", &LevelManager::UI),
      field("UI_game", &LevelManager::UI_game),
      required(field("garbageObjects", &LevelManager::garbageObjects)),
      required(field("playerCharacter", &LevelManager::playerCharacter)),
      required(field("inputManager", &LevelManager::inputManager)),
      field("camera", &LevelManager::camera),
  });
  // No field table: the level driver it acts on is looked up in the scene by InputManager::setup,
  // not named in content.
  registry.add<InputManager>("InputManager");
  registry.add<TutorialText>("TutorialText", {
      field("upperText", &TutorialText::upperText),
      field("lowerText", &TutorialText::lowerText),
  });
  registry.add<LevelObjectives>("LevelObjectives", {
      field("levelObjective", &LevelObjectives::levelObjective),
      field("time1Objective", &LevelObjectives::time1Objective),
      field("time2Objective", &LevelObjectives::time2Objective),
  });
  // No entry here is marked required; the class gives every member a starting value, such as 50
  // for scoreReward and 1 for coinReward.
  registry.add<ArcadeVariables>("ArcadeVariables", {
      field("movementSpeed", &ArcadeVariables::movementSpeed),
      field("bulletRate", &ArcadeVariables::bulletRate),
      field("bulletLifeTime", &ArcadeVariables::bulletLifeTime),
      field("scoreReward", &ArcadeVariables::scoreReward),
      field("customScore", &ArcadeVariables::customScore),
      field("coinReward", &ArcadeVariables::coinReward),
      field("enemyDifficulty", &ArcadeVariables::enemyDifficulty),
  });
}
