#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "nrbf/ClassInfo.h"
#include "nrbf/Value.h"

namespace nrbf {

// An instance of a class: its shared description and one value per member, in member order.
class ClassObject {
 public:
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;

  // The value of the member called `memberName`, or nullptr when the class has no such member.
  const Value* member(std::string_view memberName) const;
  Value* member(std::string_view memberName);
};

}  // namespace nrbf
