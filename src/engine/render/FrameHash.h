#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// A 64-bit FNV-1a hash of what a frame draws, fed field by field: two frames fed the same values
// draw the same picture (see Renderer::frameUnchanged).
class FrameHash {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

}  // namespace engine
