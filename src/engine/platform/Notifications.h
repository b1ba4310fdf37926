#pragma once
#include <string>

namespace engine {

// Local notifications of the app.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void cancelAll() = 0;
  // Schedules one notification `delaySeconds` from now.
  virtual void schedule(const std::string& title, const std::string& text, double delaySeconds) = 0;
};

// Desktop: the pending reminder is kept in "notification.txt" in the data directory.
class FileNotifications : public Notifications {
 public:
  explicit FileNotifications(std::string directory) : directory_(std::move(directory)) {}
  void setDirectory(std::string dir) { directory_ = std::move(dir); }
  void cancelAll() override;
  void schedule(const std::string& title, const std::string& text, double delaySeconds) override;

 private:
  std::string directory_;
};

}  // namespace engine
