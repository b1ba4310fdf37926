#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = CommandLine::parse(args, error);
  if (!options) {
    std::cerr << "kestrava: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  if (options->version) {
    std::cout << "kestrava " << KESTRAVA_VERSION << '\n';
    return 0;
  }
  if (options->headless) return runHeadless(*options, std::cout, std::cerr);
  std::cerr << "kestrava: the game window is not available in this build yet; use --headless\n";
  return 2;
}
