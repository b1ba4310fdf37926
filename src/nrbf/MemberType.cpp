/*
 * Builds member types by setting the binary type and the fields that go with it, leaving the rest
 * at their defaults. Equality looks at the same fields, so leftovers in the others do not matter.
 */
#include "nrbf/MemberType.h"

namespace nrbf {

MemberType MemberType::ofPrimitive(PrimitiveType type) {
  MemberType t;
  t.binaryType = BinaryType::Primitive;
  t.primitive = type;
  return t;
}

MemberType MemberType::string() {
  MemberType t;
  t.binaryType = BinaryType::String;
  return t;
}

MemberType MemberType::object() {
  // A default MemberType already has the binary type Object.
  return MemberType{};
}

MemberType MemberType::systemClass(std::string name) {
  MemberType t;
  t.binaryType = BinaryType::SystemClass;
  t.className = std::move(name);
  return t;
}

MemberType MemberType::userClass(std::string name, std::string library) {
  MemberType t;
  t.binaryType = BinaryType::Class;
  t.className = std::move(name);
  t.library = std::move(library);
  return t;
}

MemberType MemberType::primitiveArray(PrimitiveType type) {
  MemberType t;
  t.binaryType = BinaryType::PrimitiveArray;
  t.primitive = type;
  return t;
}

// Only the parts that the binary type uses take part in the comparison.
bool MemberType::operator==(const MemberType& other) const {
  if (binaryType != other.binaryType) return false;
  switch (binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return primitive == other.primitive;
    case BinaryType::SystemClass:
      return className == other.className;
    case BinaryType::Class:
      return className == other.className && library == other.library;
    // String, Object, ObjectArray and StringArray carry no further detail, so equal binary types
    // settle it: two String types are equal even if their className differs.
    default:
      return true;
  }
}

}  // namespace nrbf
