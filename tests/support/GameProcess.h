#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// The game's executable, built beside the test program; empty when it is not there.
inline std::string gameExecutable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path game = self.parent_path() / "kestrava";
  return !ec && std::filesystem::exists(game) ? game.string() : std::string();
}

// Runs a shell command and returns what it printed on standard output; `status` gets its exit
// status.
inline std::string runAndCapture(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  std::array<char, 4096> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  status = ::pclose(pipe);
  return out;
}
