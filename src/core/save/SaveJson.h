#pragma once

#include <nlohmann/json.hpp>

#include "core/PlayerData.h"

// The save as JSON, for people and tools: keys are the record field names in the order SaveFields
// lists them, nested records are objects, lists arrays, absent strings null, floats in their
// shortest round-trip form (1.9 prints as 1.9; non-finite floats as the strings "NaN",
// "Infinity", "-Infinity").
class SaveJson {
 public:
  static nlohmann::ordered_json toJson(const PlayerData& data);
  // Every field must be present with its type; unknown keys are refused. Throws SaveFormatError
  // naming the JSON path of the first fault.
  static PlayerData fromJson(const nlohmann::json& json);
};
