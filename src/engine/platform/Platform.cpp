/*
 * Builds the default services on the runtime's data directory, and sends links and vibration to an
 * installed callback or, without one, to the log and the device's motor.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Haptics.h"

namespace engine {

Platform::Platform(Runtime& runtime)
    : runtime_(runtime),
      analytics_(std::make_unique<LocalFileAnalytics>(runtime.dataDirectory())),
      ads_(std::make_unique<NoAdService>()),
      notifications_(std::make_unique<DesktopNotifications>(runtime.dataDirectory())) {}

Platform::~Platform() = default;

void Platform::openUrl(const std::string& url) {
  if (urlOpener_)
    urlOpener_(url);
  else
    runtime_.log().write("open url: " + url);
}

void Platform::vibrate(int milliseconds) {
  if (vibrator_)
    vibrator_(milliseconds);
  else
    Haptics::pulse(milliseconds);
}

void Platform::dataDirectoryChanged(const std::string& dir) {
  // The cast gives null for a replacement of an unrelated type, which is left alone; a
  // DesktopNotifications installed later with a session still matches below and is redirected.
  if (auto* a = dynamic_cast<LocalFileAnalytics*>(analytics_.get())) a->setDirectory(dir);
  if (auto* n = dynamic_cast<DesktopNotifications*>(notifications_.get())) n->setDirectory(dir);
}

}  // namespace engine
