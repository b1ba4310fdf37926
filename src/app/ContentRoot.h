#pragma once
#include <string>

// The folder holding the game's content: $KESTRAVA_CONTENT when set, else content/ beside the
// executable's source tree (this build runs from its checkout).
std::string contentRoot();
