#pragma once

// Upgrade levels of a vehicle; nothing refers to it, so it is never saved.
class VehicleUpgrades {
 public:
  int characterID = 0;
  int HITPOINTS = 0;
  int SPINNING = 0;
  int MOVEMENT = 0;
  int BATTERY = 0;
};
