/*
 * Decides whether reminders can be handed to the user's systemd session and supplies the means to
 * start programs for it. A session is found only when all three tools are on PATH and the runtime
 * directory holds a systemd or bus socket. Its launch function keeps the started children and
 * collects the finished ones at the next launch.
 */
#include "engine/platform/DesktopNotifications.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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
    // The argument array has to end in a null pointer, and the pointers stay valid only as long as
    // `argv` does.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children.push_back(pid);
    return true;
  }
  void reap() {
    // waitpid gives 0 only while the child still runs; an ended child or an error takes the pid
    // off the list.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  }
};

}  // namespace

std::optional<DesktopNotifications::Session> DesktopNotifications::findSession() {
  Session session{findOnPath("systemd-run"), findOnPath("systemctl"), findOnPath("notify-send"), {}};
  if (session.systemdRun.empty() || session.systemctl.empty() || session.notifySend.empty()) return std::nullopt;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (!runtimeDir || !*runtimeDir) return std::nullopt;
  const std::string base = runtimeDir;
  if (!exists(base + "/systemd/private") && !exists(base + "/bus")) return std::nullopt;
  // Copies of the launch function share this one spawner, so a launch through any of them reaps
  // the children of all.
  auto spawner = std::make_shared<Spawner>();
  session.launch = [spawner](const std::vector<std::string>& argv) { return spawner->launch(argv); };
  return session;
}


}  // namespace engine
