#include "engine/core/DebugLog.h"

#include <ostream>

namespace engine {

void DebugLog::write(std::string line) {
  if (echo_) *echo_ << line << '\n' << std::flush;
  // Keep memory bounded in long runs: tests read recent lines only.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.push_back(std::move(line));
}

bool DebugLog::contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
