#pragma once

#include <memory>
#include <utility>

namespace nrbf {

// A value kept on the heap with value semantics (copies copy the value). Lets a large, rarer kind
// sit in a variant without making every other alternative as large.
template <typename T>
class Boxed {
 public:
  Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: implicit by design
  Boxed(const Boxed& other) : value_(std::make_unique<T>(*other.value_)) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    *value_ = *other.value_;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;

  T& get() { return *value_; }
  const T& get() const { return *value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace nrbf
