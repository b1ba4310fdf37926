#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/MemberType.h"
#include "nrbf/Value.h"

namespace nrbf {

// The shapes an array record can describe.
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// An array: its shape, its element type and its items in row-major order. A single-dimension array
// with no lower bound and elements of a primitive, String or Object type is written with the
// compact record the reference serializer uses for it; every other array as a general array record.
class ArrayObject {
 public:
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths{0};
  std::vector<std::int32_t> lowerBounds;  // one per dimension for the Offset shapes, else empty
  MemberType elementType;
  std::vector<Value> items;

  // A single-dimension array of `type` holding `values`.
  static ArrayObject single(MemberType type, std::vector<Value> values);
};

}  // namespace nrbf
