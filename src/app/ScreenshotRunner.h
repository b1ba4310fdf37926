#pragma once
#include <iosfwd>

struct CommandLine;

// Runs a scene for --at seconds of game time at fixed 1/60 s frames, as fast as the machine allows,
// with the scripted taps; draws the last frame offscreen and writes it as a PNG. Works without a
// display (SDL's offscreen driver). Returns the process exit status.
int runScreenshot(const CommandLine& options, std::ostream& out, std::ostream& err);
