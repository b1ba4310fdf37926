#include "engine/platform/DesktopNotifications.h"

namespace engine {

// A page starts no programs: reminders are only recorded in the data folder.
std::optional<DesktopNotifications::Session> DesktopNotifications::findSession() { return std::nullopt; }

}  // namespace engine
