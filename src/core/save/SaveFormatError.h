#pragma once

#include <stdexcept>
#include <string>

// A save stream that is not a valid PlayerData graph: malformed bytes, another root, or a member
// missing or of the wrong type. The message names what and where.
class SaveFormatError : public std::runtime_error {
 public:
  explicit SaveFormatError(const std::string& what) : std::runtime_error(what) {}
};
