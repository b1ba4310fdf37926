/*
 * Looks a member's value up by its position in the class description; without a description, or
 * with too few values, the result is nullptr.
 */
#include "nrbf/ClassObject.h"

namespace nrbf {

const Value* ClassObject::member(std::string_view memberName) const {
  const int i = info ? info->indexOf(memberName) : -1;
  if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return nullptr;
  return &values[static_cast<std::size_t>(i)];
}

Value* ClassObject::member(std::string_view memberName) {
  return const_cast<Value*>(static_cast<const ClassObject*>(this)->member(memberName));
}

}  // namespace nrbf
