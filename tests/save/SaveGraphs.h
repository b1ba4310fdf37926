#pragma once

#include <string>
#include <vector>

#include "core/PlayerData.h"

// The test graphs of the conformance tests, value for value the same as those the reference
// serializer's side builds (mono/SaveOracle.cs).
namespace savegraphs {

// Graph names; every one but "sharedStrings" has no string object shared by two fields.
const std::vector<std::string>& names();
PlayerData build(const std::string& name);

// The values of a save, one per line, in the oracle's dump format.
std::string dump(const PlayerData& data);

}  // namespace savegraphs
