#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

// A stream that is not a well-formed graph, or exceeds the reader's limits. The message says what
// is wrong and at which byte offset.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}

  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace nrbf
