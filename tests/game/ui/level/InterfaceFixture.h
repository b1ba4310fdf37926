/*
 * Builds the level interface in a test runtime and gives tests short ways to step time and read
 * elements. Element paths are relative to the interface's root, so they leave out the leading
 * "GameUI/".
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/GameComponents.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerFixture.h"
#include "ui/level/UI_game.h"

// The game's level interface ("prefabs/UI/GameUI") on its own, shown, with the game manager set up
// on a fresh data folder and level A1 current.
class InterfaceFixture : public GameManagerFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The order matters: component types are registered before the prefab that uses them is
  // instantiated, and the game manager has its level before the interface appears.
  InterfaceFixture() {
    registerGameComponents(rt().content().registry());
    GameManager::init(rt());
    GameManager::setupLevel("A1", -1);
    root = rt().instantiate("prefabs/UI/GameUI");
    EXPECT_NE(root, nullptr) << (rt().log().lines().empty() ? "" : rt().log().lines().back());
    root->setActive(true);
    hud = root->getComponent<UI_game>();
  }

  engine::Runtime& rt() { return *runtime_; }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt().tick(kFrame);
  }
  engine::GameObject& child(const std::string& path) {
    engine::Transform* t = root->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  // Also false when the element itself is active but one of its parents is not.
  bool shown(const std::string& path) { return child(path).activeInHierarchy(); }
  std::string textOf(const std::string& path) { return child(path).getComponent<engine::Text>()->text; }

  engine::GameObject* root = nullptr;
  UI_game* hud = nullptr;
};
