#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nrbf/MemberType.h"

namespace nrbf {

// The description of a class as a class record carries it: name, library, member names and types.
// Objects of one class share one ClassInfo; the writer uses that to write the short record that
// refers to the first object's description.
class ClassInfo {
 public:
  std::string name;
  std::string library;  // full library name; empty for a class of the platform library
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // parallel to memberNames

  bool isSystemClass() const { return library.empty(); }

  // Position of the member called `memberName`, or -1.
  int indexOf(std::string_view memberName) const;

  bool operator==(const ClassInfo&) const = default;
};

}  // namespace nrbf
