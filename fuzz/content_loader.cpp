// libFuzzer harness: any bytes as a scene file, and the same bytes as a prefab that the scene may
// instantiate (so nested and recursive prefabs are reachable), loaded with every game component
// registered. Loading must either build the scene or throw ContentError.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameComponents.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

namespace {

const std::filesystem::path& root() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("kestrava-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "Scenes");
    std::filesystem::create_directories(p / "prefabs");
    return p;
  }();
  return folder;
}

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  write(root() / "Scenes" / "F.json", data, size);
  write(root() / "prefabs" / "F.json", data, size);
  engine::Runtime runtime(root().string());
  registerGameComponents(runtime.content().registry());
  try {
    runtime.content().buildScene("Scenes/F");
  } catch (const engine::ContentError&) {
  }
  try {
    runtime.content().instantiatePrefab("prefabs/F", nullptr);
  } catch (const engine::ContentError&) {
  }
  return 0;
}
