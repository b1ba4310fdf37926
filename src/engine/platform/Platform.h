#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdService.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"

namespace engine {

class Runtime;

enum class PlatformKind { Android, IPhone, Desktop };

// The platform services behind narrow interfaces; each can be replaced (tests install doubles).
// The desktop defaults write into the runtime's data directory; reminders are only recorded there
// until the window installs DesktopNotifications with the user's session.
class Platform {
 public:
  explicit Platform(Runtime& runtime);
  ~Platform();

  PlatformKind kind() const { return kind_; }
  void setKind(PlatformKind kind) { kind_ = kind; }
  Analytics& analytics() { return *analytics_; }
  void setAnalytics(std::unique_ptr<Analytics> a) { analytics_ = std::move(a); }
  AdService& ads() { return *ads_; }
  void setAds(std::unique_ptr<AdService> a) { ads_ = std::move(a); }
  Notifications& notifications() { return *notifications_; }
  void setNotifications(std::unique_ptr<Notifications> n) { notifications_ = std::move(n); }
  // Opens a web link in the system browser; the desktop default logs it. Replaceable.
  void openUrl(const std::string& url);
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
  // A short pulse of the device's vibration (engine::Haptics); replaceable (tests record pulses).
  void vibrate(int milliseconds);
  void setVibrator(std::function<void(int)> vibrator) { vibrator_ = std::move(vibrator); }
  // Points the file-backed desktop services at the runtime's current data directory.
  void dataDirectoryChanged(const std::string& dir);

 private:
  Runtime& runtime_;
  PlatformKind kind_ = PlatformKind::Desktop;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<Notifications> notifications_;
  std::function<void(const std::string&)> urlOpener_;
  std::function<void(int)> vibrator_;
};

}  // namespace engine
