#pragma once
#include <iosfwd>

struct CommandLine;

// Opens the game window on a scene and plays until the window is closed (F11 toggles full screen).
// Returns the process exit status.
int runWindow(const CommandLine& options, std::ostream& out, std::ostream& err);
