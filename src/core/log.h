#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class DebugLog;
}

// The debug-log joiner: the text forms of values joined with ", " as one debug log line. Lines go
// to the log attached with attach(); with none attached they are dropped.
class log {
 public:
  template <typename... Values>
  static void a(const Values&... values) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(values));
    (texts.push_back(text(values)), ...);
    write(join(texts));
  }

  // The same for any sequence, walked once.
  template <typename Sequence>
  static void b(const Sequence& sequence) {
    std::vector<std::string> texts;
    for (const auto& value : sequence) texts.push_back(text(value));
    write(join(texts));
  }

  // `sink` must outlive the attachment; detach() before it goes.
  static void attach(engine::DebugLog& sink);
  static void detach();

  static std::string join(const std::vector<std::string>& texts);

  // Text forms: numbers in their shortest round-trip form, "True"/"False", enumerations as ints.
  static std::string text(std::string_view value) { return std::string(value); }
  static std::string text(const std::string& value) { return value; }
  static std::string text(const char* value) { return value; }
  static std::string text(bool value) { return value ? "True" : "False"; }
  static std::string text(char value) { return std::string(1, value); }
  static std::string text(float value);
  static std::string text(double value);
  template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
  static std::string text(T value) {
    return std::to_string(value);
  }
  template <typename T>
    requires std::is_enum_v<T>
  static std::string text(T value) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  }

 private:
  static void write(std::string line);
};
