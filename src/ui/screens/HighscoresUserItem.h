#pragma once
#include <string>

#include "core/HighscoresUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// One row of the leaderboard: rank and name, and the result, each with a drop-shadow label. The
// player's own row is drawn in the player colour.
class HighscoresUserItem : public engine::Component {
 public:
  HighscoresUser userItem;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> resultText;
  engine::Ref<engine::Text> nameTextShadow;
  engine::Ref<engine::Text> resultTextShadow;

  // Fills the row from an entry.
  void init(const HighscoresUser& entry);
  void reset();
  // A result as the platform's general number format writes a single-precision value ("12.5", "3").
  static std::string formatResult(float result);

  void awake() override;
};
