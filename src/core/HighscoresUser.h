#pragma once

#include <optional>
#include <string>

// One leaderboard row, handed in from outside; never saved.
class HighscoresUser {
 public:
  std::optional<std::string> playerGUID;
  std::optional<std::string> playerName;
  float playerResult = 0;
  std::optional<std::string> playerCharacter;
  int playerPosition = 0;

  // Whether this row is the player's own (its GUID equals the save's, exactly).
  bool isPlayer() const;
};
