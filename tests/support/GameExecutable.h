#pragma once

#include <filesystem>
#include <string>

// The game's executable, built beside the running test program; empty when it is not built.
inline std::string gameExecutable() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path game = self.parent_path() / "kestrava";
  return !ec && std::filesystem::exists(game) ? game.string() : std::string();
}
