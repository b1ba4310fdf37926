#pragma once

namespace engine {

// The device's vibration motor: a pulse of a few milliseconds. On the web the browser's vibration
// (phones that offer it; elsewhere nothing happens); a desktop has none.
class Haptics {
 public:
  static void pulse(int milliseconds);
};

}  // namespace engine
