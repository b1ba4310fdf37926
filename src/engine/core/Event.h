#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added. add() returns an id for remove().
// Handlers added or removed while the event runs take effect from its next invocation.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }

  void invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace engine
