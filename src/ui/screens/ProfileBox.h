#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Toggle;
}  // namespace engine

// The player's profile: the name (stored in capitals) and whether the results are public. Every
// change is saved at once; the box hides the interface it was opened over until it is closed (its
// close button or Escape). The first edit after opening, and each one after an edit ended, starts
// from an empty field; an edit that ends empty keeps the old name.
class ProfileBox : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/UI/ProfileBox";

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Toggle> leaderboardBtn;  // on = publicResults
  engine::Ref<engine::InputField> nameField;
  bool mouseEnabled = true;  // carried

  void init(engine::GameObject* _hiddenUI);
  void saveName();
  void toggleLeader();
  void exit();
  // Empties the name field (for controls bound in the template).
  void focusName();

  void update() override;

 private:
  // `name` in capitals, no longer in characters than the field takes.
  std::string capitals(const std::string& name) const;

  bool resetName = true;
  engine::Ref<engine::GameObject> hiddenUI;
  bool closed_ = false;
};
