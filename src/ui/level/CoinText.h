#pragma once
#include "engine/core/Component.h"

// A coin-count label: its own Text reads "COINS:" and the player's coins, written once before the
// component's first frame and again on refresh. countUpFrom counts up to the balance instead.
class CoinText : public engine::Component {
 public:
  static constexpr float kCountSeconds = 0.5f;  // a count from the old balance to the new
  static constexpr float kCountDelay = 0.3f;    // the old balance stays this long first

  void refresh();
  // Shows `previous` coins, then counts up to the balance over kCountSeconds.
  void countUpFrom(int previous);
  void start() override;
  void update() override;

 private:
  void show(int coins);
  bool counting_ = false;
  int from_ = 0;
  float elapsed_ = 0;
};
