/*
 * Runs a list of autoplay options in forked child processes and gathers their results. Each child
 * plays one run, writes the result as JSON text into its pipe and exits; the parent polls the
 * pipes, collects the text per worker and decodes it at end of file. The index kept with each
 * worker puts its result in the slot of its run, whatever order the workers finish in.
 */
#include "level/AutoplayBatch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

std::string encode(const AutoplayResult& r) {
  nlohmann::json j;
  j["outcome"] = r.outcome;
  j["time"] = r.time;
  j["stars"] = r.stars;
  j["threeStarTarget"] = r.threeStarTarget;
  j["twoStarTarget"] = r.twoStarTarget;
  j["shots"] = r.shots;
  j["seed"] = r.seed;
  j["error"] = r.error;
  return j.dump();
}

// Empty or truncated text fails to parse and a missing key throws, so a worker that died early
// ends up in the handler, with the scene named in the error.
AutoplayResult decode(const std::string& text, const std::string& scene) {
  AutoplayResult r;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    r.outcome = j.at("outcome").get<std::string>();
    r.time = j.at("time").get<float>();
    r.stars = j.at("stars").get<int>();
    r.threeStarTarget = j.at("threeStarTarget").get<int>();
    r.twoStarTarget = j.at("twoStarTarget").get<int>();
    r.shots = j.at("shots").get<std::vector<float>>();
    r.seed = j.at("seed").get<uint64_t>();
    r.error = j.at("error").get<std::string>();
  } catch (const nlohmann::json::exception&) {
    r.error = "the autoplay worker for \"" + scene + "\" ended without a result";
  }
  return r;
}

// The worker's side: plays the run and writes its result, then leaves without running the
// parent's exit handlers or flushing its copies of the parent's streams.
[[noreturn]] void work(const LevelAutoplay::Options& options, int out) {
  const std::string text = encode(LevelAutoplay(options).play());
  size_t written = 0;
  // A pipe may take only part of the text per call, so writing resumes after the bytes already
  // accepted.
  while (written < text.size()) {
    const ssize_t n = ::write(out, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(out);
  ::_exit(written == text.size() ? 0 : 1);
}

struct Worker {
  size_t run;
  pid_t pid;
  int pipe;
  std::string received;
};

}  // namespace

std::vector<AutoplayResult> AutoplayBatch::playAll(const std::vector<LevelAutoplay::Options>& runs, int workers) {
  // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed for
  // the loop below to progress.
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<AutoplayResult> results(runs.size());
  std::vector<Worker> busy;
  size_t next = 0;
  // Streams flushed now are not written twice by the workers' copies of them.
  std::fflush(nullptr);
  while (next < runs.size() || !busy.empty()) {
    while (next < runs.size() && static_cast<int>(busy.size()) < workers) {
      int fds[2];
      if (::pipe(fds) != 0) {
        results[next++].error = "cannot make a pipe for an autoplay worker";
        continue;
      }
      // The parent closes its copy of the write end after the fork, because read reports end of
      // file only once every copy is closed, and workers forked later would inherit it.
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        // The fork also copied the read ends of the other workers' pipes, which this child would
        // otherwise hold open throughout its run.
        for (const Worker& w : busy) ::close(w.pipe);
        work(runs[next], fds[1]);
      }
      ::close(fds[1]);
      if (pid < 0) {
        ::close(fds[0]);
        results[next++].error = "cannot start an autoplay worker";
        continue;
      }
      busy.push_back({next++, pid, fds[0], {}});
    }
    if (busy.empty()) continue;
    std::vector<pollfd> watched;
    for (const Worker& w : busy) watched.push_back({w.pipe, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    // Going backwards keeps watched[i] and busy[i] in step while workers are erased: with three
    // busy, erasing index 1 moves only the entry at 2, which has been handled.
    for (size_t i = watched.size(); i-- > 0;) {
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = busy[i];
      char buffer[4096];
      const ssize_t n = ::read(w.pipe, buffer, sizeof buffer);
      // One read per wake-up takes at most 4096 bytes, so a result of 10000 bytes needs at least
      // three passes.
      if (n > 0) {
        w.received.append(buffer, static_cast<size_t>(n));
        continue;
      }
      // The worker is done (or gone): collect it.
      ::close(w.pipe);
      int status = 0;
      ::waitpid(w.pid, &status, 0);
      results[w.run] = decode(w.received, runs[w.run].scene);
      busy.erase(busy.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return results;
}
