#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// A routine that runs over several frames: a C++20 coroutine that `co_await NextFrame{}` to wait for
// the next frame. It runs at once up to its first wait when started; the runtime resumes it once per
// frame, after the per-frame calls.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  bool done() const { return !handle_ || handle_.done(); }
  // Hands the coroutine over to the caller.
  std::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

class Component;

// Keeps the routines of every component and resumes them once per frame.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  void start(Component& owner, Routine routine);
  // Resumes every routine whose owner is alive and active; drops the others.
  void resumeAll();
  size_t count() const { return routines_.size(); }
  void clear();

 private:
  struct Entry {
    Ref<Component> owner;
    std::coroutine_handle<Routine::promise_type> handle;
  };
  std::vector<Entry> routines_;
};

}  // namespace engine
