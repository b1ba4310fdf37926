#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nrbf {

// Values by id: streams name few classes and libraries, so the first ones are searched in a short
// list (faster than hashing); past that a map keeps a hostile stream with thousands from going
// quadratic.
template <typename T>
class IdTable {
 public:
  const T* find(std::int32_t id) const {
    for (const auto& [key, value] : first_) {
      if (key == id) return &value;
    }
    const auto found = rest_.find(id);
    return found == rest_.end() ? nullptr : &found->second;
  }
  // False when the id is taken.
  bool add(std::int32_t id, T value) {
    if (find(id)) return false;
    if (first_.size() < 16) {
      if (first_.empty()) first_.reserve(16);
      first_.emplace_back(id, std::move(value));
    } else {
      rest_.emplace(id, std::move(value));
    }
    return true;
  }

 private:
  std::vector<std::pair<std::int32_t, T>> first_;
  std::unordered_map<std::int32_t, T> rest_;
};

}  // namespace nrbf
