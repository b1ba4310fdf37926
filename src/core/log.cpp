/*
 * Formats floating-point values, joins texts into one line and hands it to a single shared sink,
 * borrowed rather than owned.
 */
#include "core/log.h"

#include <charconv>

#include "engine/core/DebugLog.h"

namespace {

engine::DebugLog* sink = nullptr;

// A template, so a float is not widened: 0.1f gives 0.1, not 0.10000000149011612.
template <typename F>
std::string shortest(F value) {
  // A double needs at most 24 characters here, so the conversion cannot run out of room.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void log::attach(engine::DebugLog& target) { sink = &target; }

void log::detach() { sink = nullptr; }

std::string log::join(const std::vector<std::string>& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) line += ", ";
    line += texts[i];
  }
  return line;
}

std::string log::text(float value) { return shortest(value); }

std::string log::text(double value) { return shortest(value); }

void log::write(std::string line) {
  if (sink) sink->write(std::move(line));
}
