/*
 * Keeps one pending reminder in a text file and, when a session is present, mirrors it as a user
 * timer. Scheduling launches the timer first and then writes the file, so the unit name recorded
 * there is what a later cancel reads back to stop it. The file holds a single reminder: scheduling
 * again overwrites the recorded name, so cancel first if the earlier timer must not fire. With an
 * empty directory both operations do nothing.
 */
#include "engine/platform/DesktopNotifications.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace {

// A unit name this class made: the prefix, then digits and dashes only.
bool ownUnit(const std::string& unit, const std::string& prefix) {
  // The size test also rejects the bare prefix: with "reminder-", the name "reminder-1700-42-1"
  // passes, while "reminder-" and "reminder-x" do not.
  if (unit.size() <= prefix.size() || unit.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(unit.begin() + static_cast<long>(prefix.size()), unit.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// The value after "key: " in the pending file, or "".
std::string readField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size() + 2, key + ": ") == 0) return line.substr(key.size() + 2);
  return {};
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string directory, std::optional<Session> session,
                                           std::string unitPrefix)
    : directory_(std::move(directory)), session_(std::move(session)), unitPrefix_(std::move(unitPrefix)) {}

void DesktopNotifications::cancelAll() {
  if (directory_.empty()) return;
  const std::string file = pendingFile();
  // Read before the removal below, since the file is the only record of the unit's name.
  const std::string unit = readField(file, "unit");
  if (session_ && ownUnit(unit, unitPrefix_)) session_->launch({session_->systemctl, "--user", "--quiet", "stop", unit + ".timer"});
  std::remove(file.c_str());
}

void DesktopNotifications::schedule(const LocalNotification& n) {
  if (directory_.empty()) return;
  // Rounds to whole seconds and lifts negative delays to zero: 2.5 becomes 3, -4 becomes 0.
  const long delay = std::max(0L, std::lround(n.delaySeconds));
  const long long due = static_cast<long long>(std::time(nullptr)) + delay;
  std::string unit;
  if (session_) {
    // The process id and counter keep names apart when two reminders fall due in the same second.
    unit = unitPrefix_ + std::to_string(due) + "-" + std::to_string(getpid()) + "-" + std::to_string(++unitCounter_);
    std::vector<std::string> argv = {session_->systemdRun,
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unit,
                                     "--on-active=" + std::to_string(delay) + "s",
                                     "--timer-property=AccuracySec=1s",
                                     session_->notifySend,
                                     "--app-name=" + n.title,
                                     "--icon=" + std::string(n.smallIcon == "message" ? "mail-message-new"
                                                                                      : "dialog-information"),
                                     "--urgency=normal"};
    if (n.sound) argv.push_back("--hint=string:sound-name:message-new-instant");
    argv.push_back(n.title);
    argv.push_back(n.text);
    // Without a name the file gets no unit line, so a later cancel just removes the file.
    if (!session_->launch(argv)) unit.clear();
  }
  std::ofstream out(pendingFile(), std::ios::trunc);
  if (!out) return;
  out << "title: " << n.title << '\n'
      << "text: " << n.text << '\n'
      << "delay: " << delay << '\n'
      << "due: " << due << '\n';
  if (!unit.empty()) out << "unit: " << unit << '\n';
}

}  // namespace engine
