/*
 * Builds a single-dimension array whose one length is the item count, read before the items are
 * moved in.
 */
#include "nrbf/ArrayObject.h"

namespace nrbf {

ArrayObject ArrayObject::single(MemberType type, std::vector<Value> values) {
  ArrayObject array;
  array.lengths = {static_cast<std::int32_t>(values.size())};
  array.elementType = std::move(type);
  array.items = std::move(values);
  return array;
}

}  // namespace nrbf
