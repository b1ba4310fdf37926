#include "nrbf/Primitive.h"

#include <bit>

namespace nrbf {

Primitive Primitive::boolean(bool value) {
  return ofBits(PrimitiveType::Boolean, value ? 1 : 0);
}

Primitive Primitive::int32(std::int32_t value) {
  return ofBits(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}

Primitive Primitive::single(float value) {
  return ofBits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

Primitive Primitive::float64(double value) {
  return ofBits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}

Primitive Primitive::ofBits(PrimitiveType type, std::uint64_t bits) {
  Primitive p;
  p.type_ = type;
  p.bits_ = bits;
  return p;
}

Primitive Primitive::decimal(std::string text) {
  Primitive p;
  p.type_ = PrimitiveType::Decimal;
  p.text_ = std::move(text);
  return p;
}

float Primitive::asSingle() const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

double Primitive::asDouble() const {
  return std::bit_cast<double>(bits_);
}

}  // namespace nrbf
