#pragma once

#include <cstdint>
#include <string_view>

namespace nrbf {

// The primitive kinds of the format, with their codes on the wire.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Whether `code` names a primitive that can stand as a value (Null and String cannot).
constexpr bool isValuePrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Bytes a value of `type` takes on the wire; 0 for the variable-length kinds (Char, Decimal).
constexpr int fixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

std::string_view toString(PrimitiveType type);

}  // namespace nrbf
