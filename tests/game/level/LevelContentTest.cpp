/*
 * Loads small broken scenes and checks that each is refused with an exact error. Every case
 * overwrites the same temporary scene file, and a new runtime with the game's components
 * registered loads it, so nothing is cached from the case before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "support/TempDir.h"

namespace {

// Level content the game cannot play is refused when the scene loads, with a one-line error that
// names the file and the place.
TEST(LevelContent, ALevelDriverWithoutItsReferencesOrATankWithNegativeHitpointsIsRefused) {
  // The objects text goes inside the scene's array, and the message must occur in the last log
  // line. Indexes count from 0: /objects/2 is the driver, after the garbage and player objects.
  struct Case {
    const char* objects;
    const char* message;
  } cases[] = {
      {R"({"id": "garbage"}, {"id": "player", "components": [{"type": "PlayerCharacter"}]},
          {"components": [{"type": "LevelManager", "garbageObjects": "@garbage", "playerCharacter": "@player"}]})",
       "L.json: /objects/2/components/0/inputManager: expected inputManager, which a LevelManager needs"},
      {R"({"components": [{"type": "LevelManager", "playerCharacter": null}]})",
       "L.json: /objects/0/components/0/garbageObjects: expected garbageObjects, which a LevelManager needs"},
      {R"({"components": [{"type": "PlayerCharacter", "hitpointsMax": -3}]})",
       "L.json: /objects/0/components/0/hitpointsMax: expected a number of at least 0.0, got -3"},
  };
  TempDir root;
  std::filesystem::create_directory(root.path() / "Scenes");
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // runtime reads it.
    std::ofstream(root.path() / "Scenes" / "L.json") << R"({"objects": [)" << c.objects << "]}";
    engine::Runtime rt(root.path().string());
    registerGameComponents(rt.content().registry());
    EXPECT_FALSE(rt.loadSceneNow("Scenes/L"));
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find(c.message), std::string::npos) << rt.log().lines().back();
  }
}

}  // namespace
