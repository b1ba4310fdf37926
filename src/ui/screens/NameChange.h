#pragma once
#include "engine/core/Component.h"

// On the profile box's name field: when an edit of the field starts, asks the box to empty it.
class NameChange : public engine::Component {
 public:
  // Finds the first profile box of the scene and empties its name field.
  void onFocus();

  void awake() override;
};
