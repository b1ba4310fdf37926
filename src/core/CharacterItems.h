#pragma once

// Item counts; saved. Nothing changes `units`.
class CharacterItems {
 public:
  int units = 0;

  bool operator==(const CharacterItems&) const = default;
};
