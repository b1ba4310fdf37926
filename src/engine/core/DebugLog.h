#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

// Debug log lines written by components; kept in memory so tests can read them back, and echoed to
// a stream when one is set (the headless runner prints them to standard output).
class DebugLog {
 public:
  void write(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  void clear() { lines_.clear(); }
  // `out` must outlive the log or be reset to nullptr.
  void setEcho(std::ostream* out) { echo_ = out; }

 private:
  std::vector<std::string> lines_;
  std::ostream* echo_ = nullptr;
};

}  // namespace engine
