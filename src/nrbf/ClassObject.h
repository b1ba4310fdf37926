#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "nrbf/ClassInfo.h"
#include "nrbf/Value.h"
#include "nrbf/ValueList.h"

namespace nrbf {

// An instance of a class: its description and one value per member, in member order. The
// description is shared by every object of the class and must outlive the graph: a static one, or
// one the graph keeps (Graph::adopt).
class ClassObject {
 public:
  const ClassInfo* info = nullptr;
  ValueList values;

  // The value of the member called `memberName`, or nullptr when the class has no such member.
  const Value* member(std::string_view memberName) const {
    const int i = info ? info->indexOf(memberName) : -1;
    return i < 0 || static_cast<std::size_t>(i) >= values.size() ? nullptr : &values[static_cast<std::size_t>(i)];
  }
  Value* member(std::string_view memberName) {
    return const_cast<Value*>(static_cast<const ClassObject*>(this)->member(memberName));
  }
};

}  // namespace nrbf
