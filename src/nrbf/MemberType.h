#pragma once

#include <cstdint>
#include <string>

#include "nrbf/PrimitiveType.h"

namespace nrbf {

// How a class member or an array element is typed on the wire.
enum class BinaryType : std::uint8_t {
  Primitive = 0,       // raw value of `primitive`, no record
  String = 1,          // a string record, a reference or null
  Object = 2,          // any record
  SystemClass = 3,     // a class of the platform library, named by `className`
  Class = 4,           // a class of the user library `library`, named by `className`
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,  // an array of `primitive`
};

// The declared type of a member or of array elements. `primitive` matters for Primitive and
// PrimitiveArray; `className` for SystemClass and Class; `library` (the full library name) for Class.
class MemberType {
 public:
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
  std::string library;

  static MemberType ofPrimitive(PrimitiveType type);
  static MemberType string();
  static MemberType object();
  static MemberType systemClass(std::string name);
  static MemberType userClass(std::string name, std::string library);
  static MemberType primitiveArray(PrimitiveType type);

  bool operator==(const MemberType& other) const;
};

}  // namespace nrbf
