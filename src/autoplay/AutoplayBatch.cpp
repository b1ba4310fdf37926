/*
 * Spreads jobs over forked processes and gathers their text answers in job order. runAll starts
 * workers up to the limit, polls their pipes and collects each one when its pipe ends, running a
 * job in this process when no worker can be started and none is busy. playAll builds on it by
 * passing each result through the pipe as JSON, so encode and decode must name the same fields.
 */
#include "autoplay/AutoplayBatch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/LEVELS.h"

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

// The empty answer of a failed worker does not parse, so it ends in the catch and becomes a result
// with an error; the scene is used for that message alone.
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

// The worker's side: runs the job and writes its answer, then leaves without running the
// parent's exit handlers or flushing its copies of the parent's streams.
[[noreturn]] void work(const std::function<std::string(size_t)>& job, size_t index, int out) {
  const std::string text = job(index);
  size_t written = 0;
  // A pipe may take only part of the text at a time. If writing fails, the exit code is 1 and the
  // parent drops the partial answer.
  while (written < text.size()) {
    const ssize_t n = ::write(out, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(out);
  ::_exit(written == text.size() ? 0 : 1);
}

struct Worker {
  size_t job;
  pid_t pid;
  int pipe;
  std::string received;
};

}  // namespace

std::vector<AutoplayResult> AutoplayBatch::playAll(const std::vector<LevelAutoplay::Options>& runs, int workers) {
  const std::vector<std::string> answers =
      runAll(runs.size(), [&](size_t i) { return encode(LevelAutoplay(runs[i]).play()); }, workers);
  std::vector<AutoplayResult> results;
  for (size_t i = 0; i < runs.size(); ++i) results.push_back(decode(answers[i], runs[i].scene));
  return results;
}

std::vector<std::string> AutoplayBatch::runAll(size_t count, const std::function<std::string(size_t)>& job,
                                               int workers) {
  // The core count may be reported as 0 when unknown, hence at least one worker.
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> answers(count);
  std::vector<Worker> busy;
  size_t next = 0;
  // Streams flushed now are not written twice by the workers' copies of them.
  std::fflush(nullptr);
  while (next < count || !busy.empty()) {
    while (next < count && static_cast<int>(busy.size()) < workers) {
      int fds[2];
      const bool piped = ::pipe(fds) == 0;
      const pid_t pid = piped ? ::fork() : -1;
      if (pid == 0) {
        ::close(fds[0]);
        // The child inherits the read ends of the other workers' pipes. Kept open, they would stop
        // those workers from noticing that the parent had gone.
        for (const Worker& w : busy) ::close(w.pipe);
        work(job, next, fds[1]);
      }
      if (pid < 0) {
        if (piped) {
          ::close(fds[0]);
          ::close(fds[1]);
        }
        // No worker: the job runs here, once the workers already started have finished.
        if (!busy.empty()) break;
        answers[next] = job(next);
        ++next;
        continue;
      }
      ::close(fds[1]);
      // The parent has closed its write end before the next fork, so no later worker inherits it
      // and the read below reaches end of file once this worker is done.
      busy.push_back({next++, pid, fds[0], {}});
    }
    if (busy.empty()) continue;
    std::vector<pollfd> watched;
    for (const Worker& w : busy) watched.push_back({w.pipe, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    // Going backwards keeps watched[i] and busy[i] paired: erasing entry 2 of three does not move
    // 0 and 1, which are still to be visited.
    for (size_t i = watched.size(); i-- > 0;) {
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = busy[i];
      char buffer[4096];
      const ssize_t n = ::read(w.pipe, buffer, sizeof buffer);
      if (n > 0) {
        w.received.append(buffer, static_cast<size_t>(n));
        continue;
      }
      // The worker is done (or gone): collect it.
      ::close(w.pipe);
      int status = 0;
      ::waitpid(w.pid, &status, 0);
      // Only an exit code of 0 vouches for a complete answer; anything else gives the empty
      // string.
      answers[w.job] = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::move(w.received) : std::string();
      busy.erase(busy.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return answers;
}

std::vector<size_t> AutoplayBatch::longestLevelsFirst(const std::vector<int>& levels) {
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Level numbers start at 1, the level data at 0. Targets of 40, 90 and 40 give the order 1, 0,
  // 2, the stable sort keeping the equal ones as given.
  const auto target = [&](size_t i) { return LEVELS::getLevelsData()[levels[i] - 1]->timerTarget; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return target(a) > target(b); });
  return order;
}
