#pragma once
#include <string>

// The folder for the player's files: `requested` when given, else the user's preference folder for
// Kestrava. Created when missing. Returns an empty string (and sets `error`) when it can't be made.
std::string prepareDataDirectory(const std::string& requested, std::string& error);
