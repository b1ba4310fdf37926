#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "nrbf/ClassInfo.h"
#include "nrbf/IdTable.h"

namespace nrbf {

// Class descriptions read before, so that a stream repeating them (as every save does) shares them
// instead of parsing them again. A description is recognised by its record's bytes, from the class
// name to the end of its member types, together with the names of the libraries those refer to.
// The descriptions are immutable, so graphs may share them. The store behind it is per thread and
// keeps the last 32.
class ClassCache {
 public:
  // The description of the class record at `pos` (just after its object id) when it was seen
  // before; `pos` then moves past the record's description. nullptr otherwise, `pos` unchanged.
  std::shared_ptr<const ClassInfo> find(std::span<const std::uint8_t> bytes, std::size_t& pos, bool userClass,
                                        const IdTable<std::string>& libraries);
  // Keeps the description that the last find() missed, once it is parsed.
  void remember(const std::shared_ptr<const ClassInfo>& info);

 private:
  std::string key_;  // of the last find(); empty when the record did not skim cleanly
};

}  // namespace nrbf
