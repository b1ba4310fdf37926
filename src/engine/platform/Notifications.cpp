/*
 * Keeps at most one reminder as a small text file in a folder: scheduling overwrites it,
 * cancelling deletes it, and with no folder set both do nothing.
 */
#include "engine/platform/Notifications.h"

#include <cstdio>
#include <fstream>

namespace engine {

void FileNotifications::cancelAll() {
  if (!directory_.empty()) std::remove((directory_ + "/notification.txt").c_str());
}

void FileNotifications::schedule(const std::string& title, const std::string& text, double delaySeconds) {
  if (directory_.empty()) return;
  std::ofstream out(directory_ + "/notification.txt", std::ios::trunc);
  if (out) out << delaySeconds << '\n' << title << '\n' << text << '\n';
}

}  // namespace engine
