#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad content: one line naming the file, the JSON pointer and what was expected.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& pointer, const std::string& expected)
      : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + expected) {}
};

}  // namespace engine
