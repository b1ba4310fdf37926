#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "nrbf/PrimitiveType.h"

namespace nrbf {

// One primitive value: its kind and its bits, trivially copyable. Floats keep their exact bit
// pattern (so NaNs and -0 survive a round trip); Char holds a Unicode code point; TimeSpan and
// DateTime keep their raw 64-bit tick fields; Decimal holds the platform's decimal exactly: a 96-bit
// magnitude, a scale of 0 to 28 decimal places and a sign (the format stores it as text).
class Primitive {
 public:
  Primitive() = default;

  static Primitive boolean(bool value) { return ofBits(PrimitiveType::Boolean, value ? 1 : 0); }
  static Primitive int32(std::int32_t value) { return ofBits(PrimitiveType::Int32, static_cast<std::uint32_t>(value)); }
  static Primitive single(float value) { return ofBits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)); }
  static Primitive float64(double value) { return ofBits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)); }
  static Primitive ofBits(PrimitiveType type, std::uint64_t bits) {
    Primitive p;
    p.type_ = type;
    p.bits_ = bits;
    return p;
  }
  // The decimal written as `text` ("-12.50"): an optional minus, digits, optionally a point and
  // more digits; nullopt when the text is not such a number or does not fit the decimal type.
  static std::optional<Primitive> decimal(std::string_view text);

  PrimitiveType type() const { return type_; }
  std::uint64_t bits() const { return bits_; }
  // A Decimal's text in the platform's invariant form: digits, then the scale's decimal places.
  std::string decimalText() const;

  bool asBool() const { return bits_ != 0; }
  std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_)); }
  float asSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits_)); }
  double asDouble() const { return std::bit_cast<double>(bits_); }

  bool operator==(const Primitive&) const = default;

 private:
  PrimitiveType type_ = PrimitiveType::Int32;
  std::uint8_t scale_ = 0;      // Decimal only
  bool negative_ = false;       // Decimal only
  std::uint32_t high_ = 0;      // Decimal only: bits 64..95 of the magnitude
  std::uint64_t bits_ = 0;
};

}  // namespace nrbf
