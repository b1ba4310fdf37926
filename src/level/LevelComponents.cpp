#include "engine/content/ComponentRegistry.h"
#include "combat/PlayerCharacter.h"
#include "engine/render/Camera.h"
#include "level/ArcadeVariables.h"
#include "level/InputManager.h"
#include "level/LevelManager.h"
#include "level/LevelObjectives.h"
#include "level/TutorialText.h"

using engine::field;
using engine::required;

// Component types of this subsystem that content files may name.
void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<LevelManager>("LevelManager", {
      // A level cannot be played, shown or finished without these.
      required(field("UI", &LevelManager::UI)),
      required(field("UI_game", &LevelManager::UI_game)),
      required(field("garbageObjects", &LevelManager::garbageObjects)),
      required(field("playerCharacter", &LevelManager::playerCharacter)),
      required(field("inputManager", &LevelManager::inputManager)),
      field("camera", &LevelManager::camera),
  });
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
