#pragma once

#include <cstdint>
#include <variant>

#include "nrbf/Primitive.h"

namespace nrbf {

// A link to an object (class instance, array or string) held by a Graph, by its position there.
// Two links to the same position are the same object: the writer writes it once and refers to it.
struct NodeRef {
  std::uint32_t index = 0;
  bool operator==(const NodeRef&) const = default;
};

// A member or array element: null (std::monostate), a primitive stored inline, or an object.
using Value = std::variant<std::monostate, Primitive, NodeRef>;

}  // namespace nrbf
