#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

// Desktop reminders. The pending reminder is always recorded in "notification.txt" in the data
// directory (title, text, delay, the Unix time it is due, and how it was delivered). With a session
// launcher it is also handed to the user's service manager as a timer that shows a desktop
// notification when due:
//   systemd-run --user --unit=<prefix><due>-<pid>-<n> --on-active=<s>s ... notify-send ... TITLE TEXT
// and cancelling stops that timer (only a unit of that prefix). The game names the prefix. Programs run with fixed argument lists, never through a shell.
class DesktopNotifications : public Notifications {
 public:
  // The programs of the user's session and how to start them.
  struct Session {
    std::string systemdRun, systemctl, notifySend;  // absolute paths
    // Starts argv[0] with these arguments, without waiting for it; false when it could not start.
    std::function<bool(const std::vector<std::string>& argv)> launch;
  };
  static constexpr const char* kFileName = "notification.txt";
  static constexpr const char* kDefaultUnitPrefix = "reminder-";

  // Without a session the reminder is only recorded. `unitPrefix` starts the names of the timers
  // handed to the session (letters, digits and dashes).
  explicit DesktopNotifications(std::string directory, std::optional<Session> session = std::nullopt,
                                std::string unitPrefix = kDefaultUnitPrefix);

  // The session, when systemd-run, systemctl and notify-send are on PATH and the user's service
  // manager is reachable; programs start through posix_spawn. None in the browser, where
  // reminders are only recorded.
  static std::optional<Session> findSession();

  void setDirectory(std::string dir) { directory_ = std::move(dir); }
  std::string pendingFile() const { return directory_ + "/" + kFileName; }
  void cancelAll() override;
  void schedule(const LocalNotification& notification) override;

 private:
  std::string directory_;
  std::optional<Session> session_;
  std::string unitPrefix_;
  int unitCounter_ = 0;
};

}  // namespace engine
