#pragma once

#include <memory>
#include <string>

#include "nrbf/ClassInfo.h"

// The class descriptions of the save graph, as the reference serializer writes them for the save
// records (see SaveCodec), built once and shared by every graph and stream.
class SaveSchema {
 public:
  static inline const std::string LIST_CLASS = "System.Collections.Generic.List`1";

  std::shared_ptr<const nrbf::ClassInfo> player, level, levelList, intList, upgrades, items, profile, settings,
      tutorials;

  static const SaveSchema& get();
};
