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
bool isValuePrimitive(std::uint8_t code);

// Bytes a value of `type` takes on the wire; 0 for the variable-length kinds (Char, Decimal).
int fixedSize(PrimitiveType type);

std::string_view toString(PrimitiveType type);

}  // namespace nrbf
