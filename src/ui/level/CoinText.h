#pragma once
#include "engine/core/Component.h"

// A coin-count label: its own Text reads "COINS:" and the player's coins, written once before the
// component's first frame.
class CoinText : public engine::Component {
 public:
  void refresh();
  void start() override;
};
