#pragma once

#include <string>

// The argument of a status update: one text, given at construction.
class ProgressEventArgs {
 public:
  explicit ProgressEventArgs(std::string status) : Status(std::move(status)) {}
  std::string Status;
};
