// kestrava-save: the save file from the command line.
//   kestrava-save dump FILE    prints the save as JSON
//   kestrava-save check FILE   exits 0 for a valid save, 1 with the reason otherwise
//   kestrava-save write FILE   reads that JSON on standard input and writes a fresh save
#include <CLI/CLI.hpp>

#include <iostream>
#include <iterator>
#include <string>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveJson.h"

namespace {

// Returns 1 so that a caller can hand the result straight back as the exit status. Writing to
// standard error keeps the message out of JSON piped from dump.
int fail(const std::string& file, const std::string& reason) {
  std::cerr << "kestrava-save: " << file << ": " << reason << "\n";
  return 1;
}

// Any command other than dump or check falls through to write, so a subcommand added in main needs
// its own branch here.
int run(const std::string& command, const std::string& file) {
  try {
    if (command == "dump" || command == "check") {
      const PlayerData data = SaveCodec::decode(SaveFile::read(file));
      if (command == "dump") {
        // The replace handler turns invalid UTF-8 into U+FFFD, where the default would throw, so
        // such strings don't keep their original bytes.
        std::cout << SaveJson::toJson(data).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      } else {
        std::cout << file << ": valid save\n";
      }
      return 0;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    nlohmann::json document;
    // Caught separately so that a syntax error names standard input; valid JSON that fromJson
    // rejects with an exception is reported against FILE.
    try {
      document = nlohmann::json::parse(input);
    } catch (const nlohmann::json::exception& e) {
      return fail("standard input", std::string("bad JSON: ") + e.what());
    }
    // The argument is evaluated first: if conversion or encoding throws, replace is never called.
    SaveFile::replace(file, SaveCodec::encode(SaveJson::fromJson(document)));
    return 0;
  } catch (const std::exception& e) {
    return fail(file, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("The save file (player.dat) from the command line.", "kestrava-save");
  app.set_help_flag("-h,--help", "print this help");
  app.get_formatter()->column_width(26);
  app.footer("Each command takes the save file: kestrava-save dump FILE | check FILE | write FILE.");
  // Exactly one subcommand must be given, which is what makes front() valid after parsing.
  app.require_subcommand(1);
  std::string file;
  const struct {
    const char* name;
    const char* help;
  } commands[] = {
      {"dump", "print the save as JSON"},
      {"check", "exit 0 for a valid save, 1 with the reason otherwise"},
      {"write", "read the JSON of a save on standard input and write it to FILE"},
  };
  for (const auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.help);
    sub->add_option("FILE", file, "the save file")->required();
  }
  try {
    // CallForHelp derives from ParseError, so its handler must come first, or --help would exit
    // with 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "kestrava-save: " << e.what() << "\n" << app.help();
    return 2;
  }
  return run(app.get_subcommands().front()->get_name(), file);
}
