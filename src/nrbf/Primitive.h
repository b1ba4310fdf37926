#pragma once

#include <cstdint>
#include <string>

#include "nrbf/PrimitiveType.h"

namespace nrbf {

// One primitive value: its kind and its bits. Floats keep their exact bit pattern (so NaNs and -0
// survive a round trip); Char holds a Unicode code point; Decimal keeps the text the format stores;
// TimeSpan and DateTime keep their raw 64-bit tick fields.
class Primitive {
 public:
  Primitive() = default;

  static Primitive boolean(bool value);
  static Primitive int32(std::int32_t value);
  static Primitive single(float value);
  static Primitive float64(double value);
  static Primitive ofBits(PrimitiveType type, std::uint64_t bits);
  static Primitive decimal(std::string text);

  PrimitiveType type() const { return type_; }
  std::uint64_t bits() const { return bits_; }
  const std::string& decimalText() const { return text_; }

  bool asBool() const { return bits_ != 0; }
  std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_)); }
  float asSingle() const;
  double asDouble() const;

  bool operator==(const Primitive&) const = default;

 private:
  PrimitiveType type_ = PrimitiveType::Int32;
  std::uint64_t bits_ = 0;
  std::string text_;
};

}  // namespace nrbf
