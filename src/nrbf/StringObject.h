#pragma once

#include <string>

namespace nrbf {

// A string object; its text in UTF-8, as the format stores it.
struct StringObject {
  std::string value;
};

}  // namespace nrbf
