// kestrava-save: the save file from the command line.
//   kestrava-save dump FILE    prints the save as JSON
//   kestrava-save check FILE   exits 0 for a valid save, 1 with the reason otherwise
//   kestrava-save write FILE   reads that JSON on standard input and writes a fresh save
#include <iostream>
#include <iterator>
#include <string>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveJson.h"

namespace {

int usage() {
  std::cerr << "usage: kestrava-save dump FILE | check FILE | write FILE\n"
               "  dump   print the save as JSON\n"
               "  check  exit 0 for a valid save, 1 with the reason otherwise\n"
               "  write  read the JSON of a save on standard input and write it to FILE\n";
  return 2;
}

int fail(const std::string& file, const std::string& reason) {
  std::cerr << "kestrava-save: " << file << ": " << reason << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  const std::string command = argv[1];
  const std::string file = argv[2];
  try {
    if (command == "dump" || command == "check") {
      const PlayerData data = SaveCodec::decode(SaveFile::read(file));
      if (command == "dump") {
        std::cout << SaveJson::toJson(data).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      } else {
        std::cout << file << ": valid save\n";
      }
      return 0;
    }
    if (command == "write") {
      const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
      nlohmann::json document;
      try {
        document = nlohmann::json::parse(input);
      } catch (const nlohmann::json::exception& e) {
        return fail("standard input", std::string("bad JSON: ") + e.what());
      }
      SaveFile::replace(file, SaveCodec::encode(SaveJson::fromJson(document)));
      return 0;
    }
    return usage();
  } catch (const std::exception& e) {
    return fail(file, e.what());
  }
}
