#pragma once
#include <string>

namespace engine {

// Opens web links in the system's browser through SDL (only http and https links).
class SdlUrlOpener {
 public:
  // False when the link is not a web link or the system could not open it.
  static bool open(const std::string& url);
};

}  // namespace engine
