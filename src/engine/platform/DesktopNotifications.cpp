#include "engine/platform/DesktopNotifications.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace engine {

namespace {

// The absolute path of an executable named `name` on PATH, or "".
std::string findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty() || dir[0] != '/') continue;  // relative entries would depend on the working folder
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool exists(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Children are reaped without waiting, on the next launch.
struct Spawner {
  std::vector<pid_t> children;

  bool launch(const std::vector<std::string>& argv) {
    reap();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children.push_back(pid);
    return true;
  }
  void reap() {
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  }
};

// A unit name this class made: the prefix, then digits and dashes only.
bool ownUnit(const std::string& unit) {
  const std::string prefix = DesktopNotifications::kUnitPrefix;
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

DesktopNotifications::DesktopNotifications(std::string directory, std::optional<Session> session)
    : directory_(std::move(directory)), session_(std::move(session)) {}

std::optional<DesktopNotifications::Session> DesktopNotifications::findSession() {
  Session session{findOnPath("systemd-run"), findOnPath("systemctl"), findOnPath("notify-send"), {}};
  if (session.systemdRun.empty() || session.systemctl.empty() || session.notifySend.empty()) return std::nullopt;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (!runtimeDir || !*runtimeDir) return std::nullopt;
  const std::string base = runtimeDir;
  if (!exists(base + "/systemd/private") && !exists(base + "/bus")) return std::nullopt;
  auto spawner = std::make_shared<Spawner>();
  session.launch = [spawner](const std::vector<std::string>& argv) { return spawner->launch(argv); };
  return session;
}

void DesktopNotifications::cancelAll() {
  if (directory_.empty()) return;
  const std::string file = pendingFile();
  const std::string unit = readField(file, "unit");
  if (session_ && ownUnit(unit)) session_->launch({session_->systemctl, "--user", "--quiet", "stop", unit + ".timer"});
  std::remove(file.c_str());
}

void DesktopNotifications::schedule(const LocalNotification& n) {
  if (directory_.empty()) return;
  const long delay = std::max(0L, std::lround(n.delaySeconds));
  const long long due = static_cast<long long>(std::time(nullptr)) + delay;
  std::string unit;
  if (session_) {
    unit = kUnitPrefix + std::to_string(due) + "-" + std::to_string(getpid()) + "-" + std::to_string(++unitCounter_);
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
