#pragma once
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// The usage-analytics client. Events never leave the machine on desktop.
class Analytics {
 public:
  virtual ~Analytics() = default;
  // May throw; callers catch and ignore.
  virtual void initialize() = 0;
  virtual void progressionEvent(ProgressionStatus status, const std::string& name) = 0;
};

// Appends events to "analytics.log" in the data directory, one line each.
class LocalFileAnalytics : public Analytics {
 public:
  explicit LocalFileAnalytics(std::string dataDirectoryOrEmpty) : directory_(std::move(dataDirectoryOrEmpty)) {}
  void setDirectory(std::string dir) { directory_ = std::move(dir); }
  void initialize() override;
  void progressionEvent(ProgressionStatus status, const std::string& name) override;

 private:
  void append(const std::string& line);
  std::string directory_;
};

}  // namespace engine
