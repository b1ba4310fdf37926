#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

// Desktop reminders. The pending reminder is always recorded in "notification.txt" in the data
// directory (title, text, delay, the Unix time it is due, and how it was delivered). With a session
// launcher it is also handed to the user's service manager as a timer that shows a desktop
// notification when due:
//   systemd-run --user --unit=kestrava-reminder-... --on-active=<s>s ... notify-send ... TITLE TEXT
// and cancelling stops that timer. Programs run with fixed argument lists, never through a shell.
class DesktopNotifications : public Notifications {
 public:
  // Starts a program (argv[0] an absolute path) with these arguments, without waiting for it.
  // Returns false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static constexpr const char* kFileName = "notification.txt";
  static constexpr const char* kUnitPrefix = "kestrava-reminder-";

  // No launcher: the reminder is only recorded.
  explicit DesktopNotifications(std::string directory, Launcher launcher = {});
  ~DesktopNotifications() override;

  // A launcher for the user's session, when systemd-run, systemctl and notify-send are on PATH and
  // the user's service manager is reachable; empty otherwise.
  static Launcher sessionLauncher();

  void setDirectory(std::string dir) { directory_ = std::move(dir); }
  std::string pendingFile() const { return directory_ + "/" + kFileName; }
  void cancelAll() override;
  void schedule(const LocalNotification& notification) override;

 private:
  std::string directory_;
  Launcher launcher_;
  std::string systemdRun_, systemctl_, notifySend_;
  int unitCounter_ = 0;
};

}  // namespace engine
