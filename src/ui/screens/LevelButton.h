#pragma once
#include <memory>

#include "core/LevelData.h"
#include "core/LevelProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Toggle;
class UiImage;
}  // namespace engine
class LevelSelectManager;
class LevelStars;

// One level's button in the level select: its number, its stars (the three-star display), and a
// toggle that chooses it.
// Every level is open.
class LevelButton : public engine::Component {
 public:
  bool isInteractable = false;  // carried
  bool isUnlocked = false;
  int numStars = 0;
  int index = 0;     // 0-based position in the level table
  float result = -1;  // the stored result; -1 without a progress record
  int areaID = 0;
  LevelData levelData;
  engine::Ref<engine::UiImage> bgImage;
  engine::Ref<LevelSelectManager> selectManager;
  engine::Ref<engine::GameObject> panel;  // carried
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::GameObject> levelText;  // carries the number's label
  engine::Ref<LevelStars> levelStars;
  engine::Ref<engine::Toggle> btnToggle;

  void init(int _index, int _areaID, const LevelData& _levelData, bool _isUnlocked,
            const std::shared_ptr<LevelProgress>& _levelProgress);
  // Chooses the level when the toggle is on and nothing else is under way.
  void selectLevel();
  void unlockLevel();
  void lockLevel() { unlockLevel(); }
  void setupImage(const std::string& image);
  void setSelected(bool) {}

  void update() override;

 private:
  float lifeTime = 0;
  bool connected_ = false;
};
