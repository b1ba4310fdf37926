/*
 * Turns the command line into one run mode and returns that runner's status as the exit code. Help
 * and version are answered first, before a runner can create or lock the data directory.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "app/WindowRunner.h"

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
  // Headless runs never touch SDL video or GL.
  if (options->headless) return runHeadless(*options, std::cout, std::cerr);
  // Tested after --headless, which therefore wins when both options are set.
  if (!options->screenshot.empty()) return runScreenshot(*options, std::cout, std::cerr);
  return runWindow(*options, std::cout, std::cerr);
}
