#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

// One objective row of the victory screen: its wording, icon, coin reward and completion mark.
// The icon choices are sprite resource paths.
class QuestBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> completeBox;
  engine::Ref<engine::Text> objectiveText;
  engine::Ref<engine::UiImage> image;
  std::string image_hostages;
  std::string image_targets;
  std::string image_checkmark;
  std::string image_hp;
  std::string image_time;
  std::string image_skull;
  engine::Ref<engine::Text> coinRewardText;
  engine::Ref<engine::Text> coinRewardTextShadow;

  // The row's coin reward, in decimal, on the label and its shadow.
  void initCoins(int numCoins);

  void awake() override;
};
