#pragma once

#include <string>
#include <vector>

// The reference serializer, run through mono: compiles mono/*.cs once into a cache folder keyed by
// the sources' content (so parallel test processes share one build), then runs the program.
class MonoOracle {
 public:
  // The shared instance; compiles on first use. Fails the calling test with a clear message when
  // mono or mcs is missing.
  static MonoOracle& instance();

  // Runs the program with `arguments`; returns its standard output. Throws std::runtime_error with
  // the program's standard error when it exits non-zero.
  std::string run(const std::vector<std::string>& arguments) const;

  const std::string& folder() const { return folder_; }

 private:
  explicit MonoOracle(std::string folder) : folder_(std::move(folder)) {}
  static std::string build();

  std::string folder_;
};
