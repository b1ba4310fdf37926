/*
 * Keeps a short sequence of values in an array inside the object and moves it to one heap block
 * once more room is asked for. Access goes through data(), which picks the heap block whenever
 * there is one. Growth and moves change where the elements live, so pointers and iterators taken
 * earlier must not be used after them.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "nrbf/Value.h"

namespace nrbf {

// The member values of one class object: a small vector that keeps up to five values inside itself
// (most records have no more), so that a graph of many small objects needs few allocations.
class ValueList {
 public:
  static constexpr std::uint32_t kInline = 5;

  ValueList() = default;
  ValueList(std::initializer_list<Value> values) {
    reserve(values.size());
    for (const Value& value : values) push_back(value);
  }
  ValueList(const ValueList& other) { *this = other; }
  ValueList(ValueList&& other) noexcept { *this = std::move(other); }
  ValueList& operator=(const ValueList& other) {
    if (this == &other) return *this;
    // With the size at zero, reserve() has no old elements to carry over; a heap block that is
    // already large enough is kept and overwritten.
    size_ = 0;
    reserve(other.size_);
    Value* to = data();
    for (std::uint32_t i = 0; i < other.size_; ++i) to[i] = other.data()[i];
    size_ = other.size_;
    return *this;
  }
  ValueList& operator=(ValueList&& other) noexcept {
    if (this == &other) return *this;
    if (other.heap_) {
      heap_ = std::move(other.heap_);
      capacity_ = other.capacity_;
    } else {
      // Without this, data() would keep choosing the old block over the inline values copied here.
      heap_.reset();
      capacity_ = kInline;
      for (std::uint32_t i = 0; i < other.size_; ++i) inline_[i] = other.inline_[i];
    }
    size_ = other.size_;
    other.size_ = 0;
    other.capacity_ = kInline;
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Value* data() { return heap_ ? heap_.get() : inline_; }
  const Value* data() const { return heap_ ? heap_.get() : inline_; }
  Value* begin() { return data(); }
  Value* end() { return data() + size_; }
  const Value* begin() const { return data(); }
  const Value* end() const { return data() + size_; }
  Value& operator[](std::size_t i) { return data()[i]; }
  const Value& operator[](std::size_t i) const { return data()[i]; }

  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    auto bigger = std::make_unique<Value[]>(capacity);
    // data() still means the old store here, so the copy has to come before heap_ is replaced.
    for (std::uint32_t i = 0; i < size_; ++i) bigger[i] = data()[i];
    heap_ = std::move(bigger);
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  void push_back(const Value& value) {
    if (size_ == capacity_) reserve(capacity_ * 2);
    data()[size_++] = value;
  }
  template <typename... Args>
  Value& emplace_back(Args&&... args) {
    push_back(Value(std::forward<Args>(args)...));
    return data()[size_ - 1];
  }

 private:
  Value inline_[kInline];
  std::unique_ptr<Value[]> heap_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInline;
};

}  // namespace nrbf
