/*
 * Maps a primitive kind to a fixed English name; the views point at string literals, so they stay
 * valid for the program's whole run.
 */
#include "nrbf/PrimitiveType.h"

namespace nrbf {

std::string_view toString(PrimitiveType type) {
  // With no default label, compilers that check enum switches can warn when a new kind lacks a
  // case.
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  // Reached when the value matches no case, such as an unlisted number cast to the enum.
  return "unknown";
}

}  // namespace nrbf
