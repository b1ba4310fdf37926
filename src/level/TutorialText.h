#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The two labels of a level's control hint; the level driver fills and hides them.
class TutorialText : public engine::Component {
 public:
  engine::Ref<engine::Text> upperText;
  engine::Ref<engine::Text> lowerText;
};
