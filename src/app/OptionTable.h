#pragma once
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A command line's options, written once as a table that a parser reads: the desktop's parser
// (CLI11) also writes --help from it; the page's, which only ever gets a few words from its
// address, reads it with a plain loop and carries no parser library in its download.
class OptionTable {
 public:
  // A refused value: the message is the whole line the user sees.
  struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  using Setter = std::function<void(const std::string&)>;
  struct Option {
    std::string name, type, help;
    Setter set;            // a value option: called with the word after the name
    bool* flag = nullptr;  // a flag: set true when given
  };

  std::string description, footer;
  std::vector<Option> options;

  void value(std::string name, std::string type, std::string help, Setter set) {
    options.push_back({std::move(name), std::move(type), std::move(help), std::move(set), nullptr});
  }
  void flag(std::string name, bool& target, std::string help) {
    options.push_back({std::move(name), "", std::move(help), nullptr, &target});
  }

  // What a parse found: `error` empty when the words were taken; values are checked (and their
  // setters called) in the order given, a later one of the same option winning.
  struct Parsed {
    std::string error;
    bool help = false;              // -h or --help
    std::set<std::string> given;    // the names of the options met
  };
  Parsed parse(const std::vector<std::string>& args, const std::string& program) const;
  std::string help(const std::string& program) const;
};
