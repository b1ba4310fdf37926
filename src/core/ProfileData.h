#pragma once

#include <optional>
#include <string>

namespace engine {
class Random;
}

// The player's profile; saved.
class ProfileData {
 public:
  bool publicResults = false;
  std::optional<std::string> playerName;
  std::optional<std::string> playerGUID;
  int playerCharacterID = 0;
  int numCoins = 0;
  int xp = 0;

  // The values of a new profile: 3 coins, the name "Player_" + 1..999, a fresh UUID.
  void reset(engine::Random& random);

  bool operator==(const ProfileData&) const = default;
};
