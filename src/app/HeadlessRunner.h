#pragma once
#include <iosfwd>

struct CommandLine;

// Runs a scene without a window or sound device at fixed 1/60 s frames, as fast as the machine
// allows, printing the debug log; with --record-audio the mix is written to a WAV file. Returns the
// process exit status.
int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err);
