#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

// A check mark that can be switched on and off: the mark's object is active exactly while checked.
class Checkbox : public engine::Component {
 public:
  engine::Ref<engine::UiImage> checkmark;
  bool isChecked = false;

  void init(bool check);
  void toggle();
  void updateCheck();
};
